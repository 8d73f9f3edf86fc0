/*
 * Exercises WebClient end to end against loopback servers running inside the test process, mostly
 * HTTPS ones with authorities made on the spot. A test posts a form, steps the harness frame by
 * frame until the request is done, then checks the kind of result, the status, the body and often
 * what the server saw. Handlers run on server threads, while outcomes arrive through callbacks
 * during a frame on the test's own thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "engine/web/WebClient.h"
#include "engine_web/TlsTestServer.h"

using namespace engine;

namespace {

// Boots an empty scene for each test. Waiting is done by stepping frames through `h`, not by
// sleeping, because outcomes are delivered in frames.
class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("WebEmpty", [] {});
        h.Boot("WebEmpty");
        // Frames may wait briefly for the network, so a few thousand frames cover any exchange.
        Settings::Get().Set("web.pollMilliseconds", "10");
    }

    // Steps frames until the request has ended; answers how many outcomes it delivered.
    int Finish(const std::shared_ptr<WebRequest>& request, WebResponse& out) {
        // The callback counts instead of setting a flag, so a second delivery shows up as 2 and a
        // missing one as 0. It refers to this local and to `out`, which is why the extra frames
        // are stepped before returning.
        int outcomes = 0;
        request->OnCompleted([&](const WebResponse& r) {
            ++outcomes;
            out = r;
        });
        EXPECT_TRUE(h.StepUntil([&] { return request->isDone(); }, 3000));
        h.Step(5);  // no late second outcome
        return outcomes;
    }

    TestHarness h;
};

TEST_F(WebClientTest, PostsAnEncodedFormAndDeliversTheReplyInAFrame) {
    testnet::TlsTestServer server(h.dataDir());
    // Written by the handler on a server thread and read below only once the request is done.
    std::string contentType;
    server.Start("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        contentType = req.get_header_value("Content-Type");
        res.set_content(req.get_param_value("params") + "|" + req.get_param_value("second"), "text/plain");
    });
    // This post names no authority file of its own, so the setting supplies it; the table tests
    // pass the path as the fourth argument instead.
    Settings::Get().Set("web.caBundle", server.caPath());

    // In a form, a bare + decodes to a space, & starts a new field and = ends a name. Getting
    // these values back unchanged shows that they were escaped, and the last character shows the
    // same for UTF-8 bytes.
    auto request = WebClient::PostForm(server.baseUrl() + "/echo", {{"params", "a+b/c=="}, {"second", "x&y=z 漢"}}, 5);
    bool calledInFrame = false;
    std::thread::id mainThread = std::this_thread::get_id(), callbackThread;
    request->OnCompleted([&](const WebResponse&) {
        calledInFrame = true;
        callbackThread = std::this_thread::get_id();
    });
    EXPECT_FALSE(calledInFrame);  // never inside the post itself
    ASSERT_TRUE(h.StepUntil([&] { return request->isDone(); }, 3000));

    EXPECT_TRUE(calledInFrame);
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_EQ(request->response().result, WebResult::Success);
    EXPECT_EQ(request->response().responseCode, 200);
    EXPECT_EQ(request->response().body, "a+b/c==|x&y=z 漢");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(WebClient::PendingCount(), 0);
}

TEST_F(WebClientTest, EveryFailureEndsInExactlyOneOutcomeOfItsKind) {
    struct Case {
        const char* name;
        int status;              // reply status of the server; 0: the case needs no reply
        std::string body;
        std::string altName;     // what the server certificate is valid for
        bool trustServer;
        bool holdReply;
        bool closedPort;
        WebResult expected;
        long expectedCode;
        bool serverSeesRequest;
    };
    // Four times the 1024-byte limit set below; the other bodies are a few bytes long, so only
    // this one exceeds it.
    const std::string big(4096, 'x');
    const Case cases[] = {
        {"status 500", 500, "broken", "IP:127.0.0.1", true, false, false, WebResult::ProtocolError, 500, true},
        {"status 404", 404, "missing", "IP:127.0.0.1", true, false, false, WebResult::ProtocolError, 404, true},
        {"reply too large", 200, big, "IP:127.0.0.1", true, false, false, WebResult::DataProcessingError, 200, true},
        {"time-out", 200, "late", "IP:127.0.0.1", true, true, false, WebResult::ConnectionError, 0, true},
        {"untrusted certificate", 200, "x", "IP:127.0.0.1", false, false, false, WebResult::ConnectionError, 0, false},
        {"wrong host name", 200, "x", "DNS:elsewhere.invalid", true, false, false, WebResult::ConnectionError, 0, false},
        {"refused connection", 0, "", "IP:127.0.0.1", true, false, true, WebResult::ConnectionError, 0, false},
    };
    Settings::Get().Set("web.maxReplyBytes", "1024");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testnet::TlsTestServer server(h.dataDir(), c.altName);
        // Never started: only its authority file is used. Each server numbers its files from a
        // shared counter, so both can write to the same directory.
        testnet::TlsTestServer stranger(h.dataDir());  // an authority the client may trust instead
        server.Start("/", [&](const httplib::Request&, httplib::Response& res) {
            // Blocks the handler past the client's 0.3 second time-out. Stop() releases it again,
            // otherwise the server thread could not be joined.
            if (c.holdReply) server.Hold();
            res.status = c.status;
            res.set_content(c.body, "text/plain");
        });
        // The closed-port case still starts the server but aims the request at a port that was
        // bound and then given up.
        std::string url = c.closedPort ? "https://127.0.0.1:" + std::to_string(testnet::ClosedLoopbackPort()) + "/"
                                       : server.baseUrl() + "/";
        auto request = WebClient::PostForm(url, {{"params", "p"}}, c.holdReply ? 0.3 : 5,
                                           c.trustServer ? server.caPath() : stranger.caPath());
        WebResponse out;
        EXPECT_EQ(Finish(request, out), 1);
        EXPECT_EQ(out.result, c.expected) << WebResponse::ResultName(out.result) << " " << out.error;
        // An oversized reply still reports 200, since the status was received before the body was
        // refused; without a reply the code is 0.
        EXPECT_EQ(out.responseCode, c.expectedCode);
        EXPECT_FALSE(out.error.empty());
        if (c.expected == WebResult::ProtocolError) {
            EXPECT_EQ(out.body, c.body);
        }
        // A body over the limit is dropped whole, not delivered cut short.
        if (c.expected == WebResult::DataProcessingError) {
            EXPECT_TRUE(out.body.empty());
        }
        if (!c.closedPort && !c.holdReply) {  // a slow handshake may use up a short time-out
            // With an untrusted certificate or a wrong host name the count must stay 0: the
            // handshake fails before the form is sent.
            EXPECT_EQ(server.requestCount() > 0, c.serverSeesRequest);
        }
        // Joins the server thread while `c` and `server`, which the handler refers to, still
        // exist.
        server.Stop();
    }
}

// Only a 2xx reply is a success. A redirect is not followed and, like a 4xx or 5xx reply, is a
// protocol error with its status and body; no reply at all is a connection error with status 0.
TEST_F(WebClientTest, StatusClassesDecideTheOutcome) {
    testnet::TlsTestServer server(h.dataDir());
    server.Start("/status", [&](const httplib::Request& req, httplib::Response& res) {
        // The client chooses the reply: the status it posts as a form field comes back as the real
        // status, so one server covers the whole table.
        res.status = std::stoi(req.get_param_value("status"));
        // The target is this same path, so a redirect followed with another POST would raise the
        // request count. One followed with a GET would find no handler and come back as 404
        // instead of the status asked for.
        if (res.status >= 300 && res.status < 400) res.set_header("Location", server.baseUrl() + "/status");
        res.set_content("body " + req.get_param_value("status"), "text/plain");
    });
    struct Case {
        int status;  // 0: nothing listens
        WebResult expected;
    };
    const Case cases[] = {
        {200, WebResult::Success},       {201, WebResult::Success},       {299, WebResult::Success},
        {300, WebResult::ProtocolError}, {301, WebResult::ProtocolError}, {302, WebResult::ProtocolError},
        {307, WebResult::ProtocolError}, {308, WebResult::ProtocolError}, {399, WebResult::ProtocolError},
        {400, WebResult::ProtocolError}, {404, WebResult::ProtocolError}, {499, WebResult::ProtocolError},
        {500, WebResult::ProtocolError}, {503, WebResult::ProtocolError}, {599, WebResult::ProtocolError},
        {0, WebResult::ConnectionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The server is shared by all cases, so its count keeps growing and only the difference
        // belongs to this one.
        const int before = server.requestCount();
        std::string url = c.status == 0 ? "https://127.0.0.1:" + std::to_string(testnet::ClosedLoopbackPort()) + "/status"
                                        : server.baseUrl() + "/status";
        auto request = WebClient::PostForm(url, {{"status", std::to_string(c.status)}}, 5, server.caPath());
        WebResponse out;
        EXPECT_EQ(Finish(request, out), 1);
        EXPECT_EQ(out.result, c.expected) << WebResponse::ResultName(out.result) << " " << out.error;
        // Holds for the closed port too, where status 0 stands for no reply.
        EXPECT_EQ(out.responseCode, c.status);
        EXPECT_EQ(out.Succeeded(), c.expected == WebResult::Success);
        EXPECT_EQ(out.error.empty(), c.expected == WebResult::Success);
        if (c.status != 0) {
            EXPECT_EQ(out.body, "body " + std::to_string(c.status));
            EXPECT_EQ(server.requestCount(), before + 1);  // a redirect is never followed
        }
    }
}

TEST_F(WebClientTest, RequestsThatCannotStartStillEndInALaterFrame) {
    const std::pair<std::string, double> cases[] = {
        {"ftp://127.0.0.1/", 5},          // only HTTPS is spoken
        {"https://127.0.0.1:1/", 0},       // no time-out is no request
        {"not an address", 5},
    };
    for (const auto& [url, timeout] : cases) {
        SCOPED_TRACE(url);
        auto request = WebClient::PostForm(url, {}, timeout);
        // The failure is not reported from inside PostForm, which leaves the caller time to
        // register a callback. Finish does so after this line and must still get its one outcome.
        EXPECT_FALSE(request->isDone());
        WebResponse out;
        EXPECT_EQ(Finish(request, out), 1);
        EXPECT_EQ(out.result, WebResult::ConnectionError);
    }
}

TEST_F(WebClientTest, APlainHttpAddressSendsNothing) {
    // Has a working handler for the posted path, so a request that was sent would be counted in
    // `seen`.
    httplib::Server plain;
    std::atomic<int> seen{0};
    plain.Post("/", [&](const httplib::Request&, httplib::Response& res) {
        ++seen;
        res.set_content("reply", "text/plain");
    });
    int port = plain.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // Set when the accept loop returns, so the wait at the end also finishes if the loop never got
    // going.
    std::atomic<bool> finished{false};
    std::thread serving([&] {
        plain.listen_after_bind();
        finished = true;
    });

    // The port is already bound and listening here, so a count of 0 cannot come from the server
    // thread starting late.
    auto request = WebClient::PostForm("http://127.0.0.1:" + std::to_string(port) + "/", {{"params", "secret"}}, 5);
    WebResponse out;
    EXPECT_EQ(Finish(request, out), 1);
    EXPECT_EQ(out.result, WebResult::ConnectionError);
    EXPECT_EQ(seen.load(), 0);

    while (!plain.is_running() && !finished) std::this_thread::yield();
    // A stop issued before the accept loop runs would be lost, and the join would then wait
    // forever.
    plain.stop();
    serving.join();
}

TEST_F(WebClientTest, ACallbackMayPostTheNextRequestAndResetDropsPendingOnes) {
    testnet::TlsTestServer server(h.dataDir());
    server.Start("/", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("reply to " + req.get_param_value("n"), "text/plain");
    });
    Settings::Get().Set("web.caBundle", server.caPath());
    // Declared outside the callback so that the request made there stays reachable after the
    // callback returns.
    std::shared_ptr<WebRequest> second;
    auto first = WebClient::PostForm(server.baseUrl() + "/", {{"n", "1"}}, 5);
    first->OnCompleted([&](const WebResponse&) { second = WebClient::PostForm(server.baseUrl() + "/", {{"n", "2"}}, 5); });
    // `second` is null until the first outcome has been delivered, so it is tested before isDone()
    // is called on it.
    ASSERT_TRUE(h.StepUntil([&] { return second && second->isDone(); }, 3000));
    EXPECT_EQ(first->response().body, "reply to 1");
    EXPECT_EQ(second->response().body, "reply to 2");

    // A request dropped by a reset never reports.
    bool reported = false;
    auto dropped = WebClient::PostForm(server.baseUrl() + "/", {{"n", "3"}}, 5);
    dropped->OnCompleted([&](const WebResponse&) { reported = true; });
    // No frame is stepped between the post and the reset, so the outcome has had no chance to be
    // delivered. The server is still running and would answer, which makes the silence in the next
    // three frames the work of the reset.
    Engine::Reset();
    EXPECT_EQ(WebClient::PendingCount(), 0);
    h.Step(3);
    EXPECT_FALSE(reported);
}

}  // namespace
