#pragma once
// A loopback HTTPS server for tests, with a certificate authority and a server certificate made
// at run time. Include only through this header: it fixes how cpp-httplib is configured.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testnet {

// A key and a certificate; the authority signs itself, a server certificate is signed by one.
class TestCertificate {
public:
    // An authority named `name`.
    explicit TestCertificate(const std::string& name) : key_(EVP_EC_gen("P-256")) { Make(name, nullptr, ""); }
    // A server certificate for `subjectAltName` (e.g. "IP:127.0.0.1"), signed by `issuer`.
    TestCertificate(const std::string& name, const TestCertificate& issuer, const std::string& subjectAltName)
        : key_(EVP_EC_gen("P-256")) {
        Make(name, &issuer, subjectAltName);
    }
    ~TestCertificate() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    void WriteCertificate(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f || PEM_write_X509(f, cert_) != 1) throw std::runtime_error("cannot write " + path);
        std::fclose(f);
    }
    void WriteKey(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f || PEM_write_PrivateKey(f, key_, nullptr, nullptr, 0, nullptr, nullptr) != 1)
            throw std::runtime_error("cannot write " + path);
        std::fclose(f);
    }

private:
    void AddExtension(int nid, const std::string& value, X509* issuer) {
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, issuer, cert_, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (!ext) throw std::runtime_error("bad certificate extension " + value);
        X509_add_ext(cert_, ext, -1);
        X509_EXTENSION_free(ext);
    }

    void Make(const std::string& name, const TestCertificate* issuer, const std::string& subjectAltName) {
        static std::atomic<long> serial{1};
        if (!key_) throw std::runtime_error("cannot make a key");
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), serial++);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 86400);
        X509_set_pubkey(cert_, key_);
        X509_NAME* subject = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
        X509* issuerCert = issuer ? issuer->cert_ : cert_;
        X509_set_issuer_name(cert_, X509_get_subject_name(issuerCert));
        AddExtension(NID_subject_key_identifier, "hash", issuerCert);
        AddExtension(NID_authority_key_identifier, "keyid:always", issuerCert);
        if (issuer) {
            AddExtension(NID_basic_constraints, "critical,CA:FALSE", issuerCert);
            AddExtension(NID_key_usage, "critical,digitalSignature", issuerCert);
            AddExtension(NID_ext_key_usage, "serverAuth", issuerCert);
            AddExtension(NID_subject_alt_name, subjectAltName, issuerCert);
        } else {
            AddExtension(NID_basic_constraints, "critical,CA:TRUE", issuerCert);
            AddExtension(NID_key_usage, "critical,keyCertSign,cRLSign", issuerCert);
        }
        if (X509_sign(cert_, issuer ? issuer->key_ : key_, EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign a certificate");
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
};

// An HTTPS server on 127.0.0.1 with a port of its own. Its authority's certificate is written to
// caPath(); a client trusting that file accepts the server. Handlers run on the server's threads.
class TlsTestServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // `dir` receives the PEM files; `subjectAltName` is what the server certificate is valid for.
    explicit TlsTestServer(const std::string& dir, const std::string& subjectAltName = "IP:127.0.0.1")
        : dir_(dir) {
        static std::atomic<int> count{0};
        std::string tag = std::to_string(count++);
        TestCertificate ca("Test Authority " + tag);
        TestCertificate leaf("127.0.0.1", ca, subjectAltName);
        caPath_ = dir + "/ca" + tag + ".pem";
        std::string certPath = dir + "/server" + tag + ".pem";
        std::string keyPath = dir + "/server" + tag + ".key";
        ca.WriteCertificate(caPath_);
        leaf.WriteCertificate(certPath);
        leaf.WriteKey(keyPath);
        server_ = std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str());
        if (!server_->is_valid()) throw std::runtime_error("the test server cannot use its certificate");
        server_->set_keep_alive_max_count(1);
    }

    ~TlsTestServer() { Stop(); }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // Serves POST requests to `path` with `handler`. The socket listens once this returns.
    void Start(const std::string& path, Handler handler) {
        server_->Post(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            handler(req, res);
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("the test server cannot listen");
        thread_ = std::thread([this] {
            server_->listen_after_bind();
            finished_ = true;
        });
    }

    void Stop() {
        Release();
        if (!thread_.joinable()) return;
        // A stop before the accept loop has begun would be lost, so wait for it to begin.
        while (!server_->is_running() && !finished_) std::this_thread::yield();
        server_->stop();
        thread_.join();
    }

    // For a handler: blocks until Release() or Stop(), so the client sees no reply.
    void Hold() {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return isReleased_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    int port() const { return port_; }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const std::string& caPath() const { return caPath_; }
    int requestCount() const { return requests_; }

private:
    std::string dir_;
    std::string caPath_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> finished_{false};
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};

// A loopback port on which nothing listens.
inline int ClosedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

}  // namespace testnet
