/*
 * Posts forms through a libcurl loaded at run time and turns every ending into a WebResponse.
 * PostForm builds a Transfer and queues it in the shared WebState, already carrying an outcome if
 * it could not start. Step drives libcurl, records the outcomes of finished transfers, takes those
 * out of the queue, frees their handles and only then completes their requests. PostForm must have
 * run once before Step is hooked into the frame.
 */
#include "engine/web/WebClient.h"

#include <curl/curl.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

constexpr long kDefaultMaxReplyBytes = 1L << 20;

// libcurl, opened on the first request: a run that posts nothing never loads it (nor the TLS,
// name and compression libraries it pulls in).
struct CurlApi {
    bool ok = false;
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMcode (*multiPoll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
};

// Filled in once, on first use, and the result is kept: a library that failed to open is not tried
// again. One missing symbol leaves ok false. The library object is static too, so it outlives this
// initialiser and the function pointers taken from it.
const CurlApi& Curl() {
    static const CurlApi api = [] {
        static SharedLibrary library("libcurl", {"libcurl.so.4", "libcurl.so", "libcurl.4.dylib", "libcurl.dylib"});
        CurlApi a;
        if (!library.Open()) return a;
        bool all = true;
        auto bind = [&](auto& field, const char* symbol) {
            // The field's own pointer type supplies the function type to look up, so each
            // signature is written only in CurlApi.
            field = library.Function<std::remove_pointer_t<std::remove_reference_t<decltype(field)>>>(symbol);
            all = all && field != nullptr;
        };
        bind(a.globalInit, "curl_global_init");
        bind(a.easyInit, "curl_easy_init");
        bind(a.easyCleanup, "curl_easy_cleanup");
        bind(a.easySetopt, "curl_easy_setopt");
        bind(a.easyGetinfo, "curl_easy_getinfo");
        bind(a.easyStrerror, "curl_easy_strerror");
        bind(a.multiInit, "curl_multi_init");
        bind(a.multiAddHandle, "curl_multi_add_handle");
        bind(a.multiRemoveHandle, "curl_multi_remove_handle");
        bind(a.multiPerform, "curl_multi_perform");
        bind(a.multiPoll, "curl_multi_poll");
        bind(a.multiInfoRead, "curl_multi_info_read");
        a.ok = all;
        return a;
    }();
    return api;
}

// libcurl keeps raw pointers to this object, its form and its error buffer, so it must stay at one
// address until Release; the queue therefore holds it by unique_ptr and may grow or shrink freely.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    bool added = false;         // added to the multi handle
    std::string form;           // the posted body; libcurl reads it in place
    std::string reply;
    size_t maxReply = 0;
    bool overflow = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::optional<WebResponse> outcome;  // set once the transfer has ended
};

struct WebState {
    CURLM* multi = nullptr;
    bool hooked = false;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

WebState& S() {
    static WebState s;
    return s;
}

// Takes a setting only when its whole text is a decimal number of zero or more: "250" gives 250,
// while "12x", "-1" and empty text give the fallback.
long SettingNumber(const char* key, long fallback) {
    auto text = Settings::Get().Find(key);
    if (!text || text->empty()) return fallback;
    char* end = nullptr;
    long v = std::strtol(text->c_str(), &end, 10);
    if (end == text->c_str() || *end != '\0' || v < 0) return fallback;
    return v;
}

// The hooks are added even when libcurl could not be loaded, because Step also delivers the
// failures of requests that never started. The flag keeps a second request from hooking Step
// twice.
void EnsureStarted() {
    auto& s = S();
    if (s.hooked) return;
    if (Curl().ok) {  // without libcurl every request ends in a connection error
        Curl().globalInit(CURL_GLOBAL_DEFAULT);
        s.multi = Curl().multiInit();
    }
    Engine::AddPhaseHook(FramePhase::Tweens, [] { WebClient::Step(); });
    Engine::AddResetHook([] { WebClient::ResetForTests(); });
    s.hooked = true;
}

// Called by libcurl for each piece of the body. A piece that would pass the limit is refused
// whole: with a limit of 10 and 8 bytes held, 4 more are turned away, while 2 more still fit. The
// flag lets OutcomeOf tell this from other write errors.
size_t OnReplyData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->reply.size() + n > t->maxReply) {
        t->overflow = true;
        return 0;  // ends the transfer with a write error
    }
    t->reply.append(data, n);
    return n;
}

WebResponse Failure(WebResult result, std::string error) {
    WebResponse r;
    r.result = result;
    r.error = std::move(error);
    return r;
}

// Must run before Release, since it reads the status from the easy handle. It also moves the reply
// out of the transfer, so it is called once for each one.
WebResponse OutcomeOf(Transfer& t, CURLcode code) {
    WebResponse r;
    long status = 0;
    Curl().easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.responseCode = status;
    switch (code) {
        case CURLE_OK:
            // Redirects are not followed, so a 3xx reply is no answer either: only 2xx succeeds.
            r.result = status >= 200 && status <= 299 ? WebResult::Success : WebResult::ProtocolError;
            if (r.result == WebResult::ProtocolError) r.error = "HTTP status " + std::to_string(status);
            r.body = std::move(t.reply);
            return r;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            r.result = WebResult::DataProcessingError;
            r.error = t.overflow ? "reply larger than " + std::to_string(t.maxReply) + " bytes"
                                 : std::string(Curl().easyStrerror(code));
            return r;
        default:
            r.result = WebResult::ConnectionError;
            r.error = Curl().easyStrerror(code);
            // The buffer starts zeroed, so it adds detail only when libcurl wrote some.
            if (t.errorBuffer[0] != '\0') r.error += std::string(": ") + t.errorBuffer;
            return r;
    }
}

// A handle has to leave the multi handle before it is cleaned up. Clearing the fields makes a
// second call do nothing.
void Release(Transfer& t) {
    if (!t.easy) return;
    if (t.added) Curl().multiRemoveHandle(S().multi, t.easy);
    Curl().easyCleanup(t.easy);
    t.easy = nullptr;
    t.added = false;
}

bool Configure(Transfer& t, const std::string& url, double timeoutSeconds, const std::string& caBundle) {
    CURL* e = t.easy;
    // Rounded up because libcurl reads a time-out of 0 as no limit: 0.0004 seconds becomes 1 ms,
    // not 0.
    long timeoutMs = static_cast<long>(std::ceil(timeoutSeconds * 1000.0));
    // The chain stops at the first option refused, and the request then fails instead of running
    // half configured. CURLOPT_POSTFIELDS does not copy the body, so t.form must not change
    // afterwards.
    bool ok = Curl().easySetopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK &&
              // HTTPS only: a plain address would carry the form, and anything secret in it, unchecked and in the clear.
              Curl().easySetopt(e, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_POST, 1L) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_POSTFIELDS, t.form.c_str()) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.form.size())) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
              // Certificate and host name are always checked.
              Curl().easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_WRITEFUNCTION, &OnReplyData) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer) == CURLE_OK &&
              Curl().easySetopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK;
    if (ok && !caBundle.empty()) ok = Curl().easySetopt(e, CURLOPT_CAINFO, caBundle.c_str()) == CURLE_OK;
    return ok;
}

}  // namespace

// Escapes byte by byte, leaving only letters, digits and - _ . ~ as they are. A space becomes %20,
// not a plus sign: the name "a b" with the value "1&2" gives a%20b=1%262.
std::string WebClient::EncodeForm(const FormFields& fields) {
    auto escape = [](const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15 instead of negative
        // ones.
        for (unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += escape(name);
        body += '=';
        body += escape(value);
    }
    return body;
}

// The returned request is never done yet, even when the set-up failed, so the caller can attach
// its callback before the next Step delivers the outcome.
std::shared_ptr<WebRequest> WebClient::PostForm(const std::string& url, const FormFields& fields,
                                                double timeoutSeconds, const std::string& caBundle) {
    EnsureStarted();
    auto& s = S();
    auto t = std::make_unique<Transfer>();
    t->request = std::make_shared<WebRequest>(url);
    t->form = EncodeForm(fields);
    t->maxReply = static_cast<size_t>(SettingNumber("web.maxReplyBytes", kDefaultMaxReplyBytes));
    std::string bundle = caBundle.empty() ? Settings::Get().Value("web.caBundle") : caBundle;

    // Failures before the transfer starts still end in the next step, like every other outcome.
    if (!(timeoutSeconds > 0) || !std::isfinite(timeoutSeconds)) {
        // NaN fails the comparison with 0 and infinity fails isfinite, so neither reaches the
        // conversion to whole milliseconds.
        t->outcome = Failure(WebResult::ConnectionError, "invalid time-out");
    } else if (!s.multi || !(t->easy = Curl().easyInit())) {
        t->outcome = Failure(WebResult::ConnectionError, "cannot start a transfer");
    } else if (!Configure(*t, url, timeoutSeconds, bundle)) {
        t->outcome = Failure(WebResult::ConnectionError, "cannot set up the transfer");
    } else if (Curl().multiAddHandle(s.multi, t->easy) != CURLM_OK) {
        t->outcome = Failure(WebResult::ConnectionError, "cannot start the transfer");
    } else {
        // From here on Release has to detach the handle as well as clean it up.
        t->added = true;
    }
    auto request = t->request;
    s.transfers.push_back(std::move(t));
    return request;
}

int WebClient::PendingCount() { return static_cast<int>(S().transfers.size()); }

void WebClient::Step() {
    auto& s = S();
    if (s.transfers.empty()) return;

    bool anyRunning = false;
    // Transfers that failed at the start are queued but not added. When there are only such ones
    // libcurl is not called, which matters when its function pointers are null.
    for (auto& t : s.transfers) anyRunning = anyRunning || t->added;
    if (anyRunning) {
        int running = 0;
        Curl().multiPerform(s.multi, &running);
        long waitMs = SettingNumber("web.pollMilliseconds", 0);
        if (running > 0 && waitMs > 0) {
            // The wait ends early on network activity; the second perform then handles what
            // arrived within this same frame.
            Curl().multiPoll(s.multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
            Curl().multiPerform(s.multi, &running);
        }
        int left = 0;
        while (CURLMsg* msg = Curl().multiInfoRead(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            // Gives back the Transfer pointer that Configure stored as CURLOPT_PRIVATE. The
            // message is valid only until its handle is removed, so the outcome is recorded here
            // and the handle released later.
            Curl().easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (t && !t->outcome) t->outcome = OutcomeOf(*t, msg->data.result);
        }
    }

    // Take the ended transfers out before any callback runs: callbacks may post new requests.
    std::vector<std::unique_ptr<Transfer>> ended;
    for (auto it = s.transfers.begin(); it != s.transfers.end();) {
        if ((*it)->outcome) {
            Release(**it);
            ended.push_back(std::move(*it));
            it = s.transfers.erase(it);
        } else {
            ++it;
        }
    }
    // Requests posted by a callback join s.transfers, not this list, and so wait for a later Step.
    // Completion follows the order of posting.
    for (auto& t : ended) t->request->Complete(std::move(*t->outcome));
}

// The queue is emptied before anything is dropped. Forgotten requests stay not done, and the multi
// handle and the hooks are kept for later requests.
void WebClient::ResetForTests() {
    auto transfers = std::move(S().transfers);
    S().transfers.clear();
    for (auto& t : transfers) {
        Release(*t);
        t->request->Forget();
    }
}

}  // namespace engine
