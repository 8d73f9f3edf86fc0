/*
 * Sends login and registration requests through HttpService to a local TLS server and checks what
 * the listeners receive, what travels over the wire, and what ends up in the log and in saved
 * files. The fixture boots an engine, installs an answering handler that also records the decoded
 * request, and then steps the engine until the request has ended. Requests and answers are JSON
 * wrapped in Base64. A handler must be installed before a request is sent, because that is also
 * when the address and the certificate bundle are put into the settings. The last two tests need
 * no server and create only a harness.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <ctime>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "game/kit/CommonConfig.h"
#include "game/kit/services/HttpService.h"
#include "game/kit/services/SrvLoginListener.h"
#include "game/kit/services/SrvMessageListener.h"
#include "game/kit/services/SrvRegisterListener.h"
#include "game/kit/services/UserService.h"
#include "game/kit/utils/SharedPreferences.h"
#include "engine_web/TlsTestServer.h"

using namespace aak;
using engine::Settings;

namespace {

// These three values double as search strings: the first test looks for them in each log line, so
// they must be distinctive enough not to turn up there by chance.
const std::string kToken = "89abcdef0123456789abcdef01234567";
const std::string kName = "张三丰";
const std::string kCardNo = "11010119900307777X";

// EVP_EncodeBlock writes four characters for each group of three bytes begun, plus a closing NUL,
// so the buffer has one extra place. Four bytes need 4 * 2 + 1 = 9; the returned count is 8, and
// the resize drops the NUL. Empty input gives an empty string.
std::string Encode(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// EVP_DecodeBlock yields three bytes for four characters and counts padding as zero bytes, which
// have to be cut off again. "YQ==" returns 3, the padding is 2, and one byte is left. Bad input
// gives a marker text, so a comparison fails visibly.
std::string Decode(const std::string& text) {
    std::string out(text.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return "<not Base64>";
    // The length checks come first because substr and back need at least two characters and one
    // character.
    size_t pad = text.size() >= 2 && text.substr(text.size() - 2) == "==" ? 2 : (!text.empty() && text.back() == '=' ? 1 : 0);
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

// What the listeners of one request saw, in order.
struct Calls {
    // Each callback appends its own word, "update", "response" or "fail", so a test can compare
    // the whole sequence at once.
    std::vector<std::string> order;
    // Stays empty unless the response callback ran, which keeps "no answer" apart from an answer
    // whose fields are false or zero.
    std::optional<LoginResponseData> login;
    std::optional<RegisterResponseData> registration;
    std::map<std::string, std::string> messages;
    std::string failText;
    // An "update" alone does not end a request, since the texts come before the outcome:
    // {"update"} is not done, {"update", "response"} is.
    bool done() const { return !order.empty() && order.back() != "update"; }
    // Counts whatever is not an update, so a response followed by a fail gives 2 and is caught in
    // Finish.
    int outcomes() const { return static_cast<int>(std::count_if(order.begin(), order.end(), [](auto& s) { return s != "update"; })); }
};

class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene has to be registered before Boot asks for it by name. It builds nothing, so it
        // adds no requests of its own.
        engine::SceneManager::RegisterScene("KitProtocol", [] {});
        h.Boot("KitProtocol");
        Settings::Get().Set("web.pollMilliseconds", "10");
        // Login and Register pass this id on, and the first test expects it word for word in the
        // request JSON.
        CommonConfig::bundleId = Settings::Get().applicationIdentifier;
    }

    // Serves the service path: each request's decoded JSON is kept, and `reply` answers it.
    void Serve(std::function<void(const std::string& request, httplib::Response& res)> reply) {
        // The handler outlives this call, so it takes a copy of `reply`. Whatever `reply` itself
        // captured by reference must last as long as requests can arrive.
        server.Start(HttpService::kServicePath, [this, reply](const httplib::Request& req, httplib::Response& res) {
            std::string json = Decode(req.get_param_value("params"));
            {
                // The lock ends before `reply` runs, so a reply that holds the server does not
                // keep the mutex as well.
                std::lock_guard lock(mutex);
                requests.push_back(json);
                formFields = req.params.size();
            }
            reply(json, res);
        });
        // From here on requests go to the local server. Its certificate is accepted because the
        // bundle is the server's own; the transport test passes another server's bundle to get a
        // refusal.
        Settings::Get().Set("aak.serviceAddress", server.baseUrl());
        Settings::Get().Set("aak.caBundle", server.caPath());
    }
    void ServeAnswer(const std::string& answerJson) {
        Serve([answerJson](const std::string&, httplib::Response& res) { res.set_content(Encode(answerJson), "text/plain"); });
    }

    // The new map replaces the previous one, so after several updates only the last one's texts
    // remain.
    std::shared_ptr<SrvMessageListener> MessageListener(Calls& calls) {
        return std::make_shared<SrvMessageListener>([&calls](const std::map<std::string, std::string>& m) {
            calls.order.push_back("update");
            calls.messages = m;
        });
    }

    // The listeners write into the local record by reference, so Finish has to wait for the
    // outcome before the function returns.
    Calls Login(const std::string& token) {
        Calls calls;
        HttpService::postHttpLogin(token, CommonConfig::bundleId,
                                   std::make_shared<SrvLoginListener>(
                                       [&calls](const LoginResponseData& r) {
                                           calls.order.push_back("response");
                                           calls.login = r;
                                       },
                                       [&calls](const std::string& text) {
                                           calls.order.push_back("fail");
                                           calls.failText = text;
                                       }),
                                   MessageListener(calls));
        Finish(calls);
        return calls;
    }

    // The first two arguments are both strings and would compile if swapped: the card number comes
    // first, then the name.
    Calls Register(const std::string& cardNo, const std::string& name) {
        Calls calls;
        HttpService::postHttpRegister(cardNo, name, CommonConfig::bundleId,
                                      std::make_shared<SrvRegisterListener>(
                                          [&calls](const RegisterResponseData& r) {
                                              calls.order.push_back("response");
                                              calls.registration = r;
                                          },
                                          [&calls](const std::string& text) {
                                              calls.order.push_back("fail");
                                              calls.failText = text;
                                          }),
                                      MessageListener(calls));
        Finish(calls);
        return calls;
    }

    void Finish(Calls& calls) {
        EXPECT_TRUE(calls.order.empty());  // never inside the call itself
        // The bound makes a request that never ends a failed expectation and not a hang.
        EXPECT_TRUE(h.StepUntil([&] { return calls.done(); }, 3000));
        // A second outcome would come late, so a few more steps give it time to show up before the
        // count.
        h.Step(5);
        EXPECT_EQ(calls.outcomes(), 1);
    }

    engine::TestHarness h;
    // Declared after the harness because its constructor needs the harness's data directory, and
    // members are built in order of declaration.
    testnet::TlsTestServer server{h.dataDir()};
    // Guards the two records below while the handler writes them outside the test's own thread.
    std::mutex mutex;
    std::vector<std::string> requests;
    // Overwritten by each request, so it holds the count of the latest one only.
    size_t formFields = 0;
};

// Plays the whole round: register, store the account, log in with the stored token, then search
// the log and the files for what was sent and received.
TEST_F(ProtocolTest, RegisterThenLoginKeepsEverySecretOutOfTheLog) {
    std::string registerAnswer = R"({"isok": true, "accountType": 3, "token": ")" + kToken +
                                 R"(", "age": 16, "msg": "登记成功", "restrictType": 2, "saveTimeStamp": 1767225600,)"
                                 R"( "Message": {"mentionMessage": "新的提示", "denyLoginMessage": "", "mentionTitle": "不取"}})";
    // The token differs from the one sent, so the test can tell which of the two reaches the
    // listener. There is no "Message", so no update is expected.
    std::string loginAnswer = R"({"isok": true, "accountType": 3, "age": 16, "restrictType": 2, "saveTimeStamp": 1767229200,)"
                              R"( "token": "ffffffffffffffffffffffffffffffff"})";
    Serve([&](const std::string& request, httplib::Response& res) {
        // Both kinds of request use the same path, so the quoted state word in the JSON picks the
        // answer.
        res.set_content(Encode(request.find("\"register\"") != std::string::npos ? registerAnswer : loginAnswer), "text/plain");
    });

    Calls reg = Register(kCardNo, kName);
    ASSERT_TRUE(reg.registration.has_value());
    EXPECT_EQ(reg.order, (std::vector<std::string>{"update", "response"}));  // texts before the record
    // One of the three texts arrives: the empty one is dropped, and mentionTitle is not taken from
    // an answer.
    EXPECT_EQ(reg.messages, (std::map<std::string, std::string>{{"mentionMessage", "新的提示"}}));
    EXPECT_TRUE(reg.registration->isok);
    EXPECT_EQ(reg.registration->token, kToken);
    EXPECT_EQ(reg.registration->accountType, 3);
    EXPECT_EQ(reg.registration->age, 16);
    EXPECT_EQ(reg.registration->msg, "登记成功");
    EXPECT_EQ(reg.registration->restrictType, 2);
    EXPECT_EQ(reg.registration->srvTime, 1767225600);

    // What the core does with a registration: keep the account.
    UserData user(*reg.registration->token);
    user.accountType = reg.registration->accountType;
    user.age = reg.registration->age;
    // Saving and making the token current must both precede the login, which asks UserService for
    // the token.
    UserService::saveUser(&user);
    UserService::setCurrentToken(user.token);

    Calls login = Login(UserService::getLastestToken());
    ASSERT_TRUE(login.login.has_value());
    EXPECT_EQ(login.order, (std::vector<std::string>{"response"}));
    EXPECT_EQ(login.login->token, kToken);  // the token that was sent, not the answer's
    EXPECT_TRUE(login.login->isok);
    EXPECT_EQ(login.login->accountType, 3);
    EXPECT_EQ(login.login->restrictType, 2);
    EXPECT_EQ(login.login->srvTime, 1767229200);

    // An assert and not an expect, because the lines below index both entries.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(formFields, 1u);
    // The full text is compared, so field order and spacing count: a space follows each colon,
    // none follows a comma.
    EXPECT_EQ(requests[0], R"({"state": "register","cardNo": ")" + kCardNo + R"(","realName": ")" + kName +
                               R"(","bundleId": "com.quibblepot.kitchen"})");
    EXPECT_EQ(requests[1], R"({"state": "login","token": ")" + kToken + R"(","bundleId": "com.quibblepot.kitchen"})");

    // The Base64 forms are searched for too, because a logged raw body would contain none of the
    // plain texts.
    std::vector<std::string> secrets = {kName, kCardNo, kToken, Encode(requests[0]), Encode(requests[1]),
                                        Encode(registerAnswer), Encode(loginAnswer), "登记成功", "新的提示"};
    for (const auto& line : h.logs())
        for (const auto& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    for (const char* file : {"aak.dat", "aak.dat~", "aak.dat.bad"}) {
        // A file that cannot be read counts as empty, so not every one of the three has to exist.
        std::string content = engine::Files::ReadText(engine::Files::PersistentPath(file)).value_or("");
        for (const std::string& secret : {kName, kCardNo, kToken}) EXPECT_EQ(content.find(secret), std::string::npos) << file;
    }
}

// An answer with isok false goes to the response callback. The fail callback is for transport
// errors and unusable data.
TEST_F(ProtocolTest, ARefusalIsAnAnswer) {
    ServeAnswer(R"({"isok": false, "msg": "身份信息无效", "Message": {"strictLimitMessage": ""}})");
    Calls reg = Register(kCardNo, kName);
    ASSERT_TRUE(reg.registration.has_value());
    EXPECT_EQ(reg.order, (std::vector<std::string>{"response"}));  // only empty texts: no update
    EXPECT_FALSE(reg.registration->isok);
    EXPECT_EQ(reg.registration->msg, "身份信息无效");
    // A token missing from the JSON stays unset and does not become an empty string.
    EXPECT_FALSE(reg.registration->token.has_value());
}

TEST_F(ProtocolTest, MalformedAnswers) {
    struct Case {
        const char* name;
        std::string body;  // as sent, already encoded
        bool answered;     // onResponse, else onFail("服务器数据错误")
        bool isok;
        int accountType;
    };
    // Unusable data ends in fail, as with 3000000000, which exceeds the int limit of 2147483647.
    // Text that is not JSON, or is nested too deep, still counts as an answer with default values.
    // Only a JSON true sets isok, not 1 or "true". Halves round to the even number: 3.5 gives 4
    // and 2.5 gives 2.
    const Case cases[] = {
        {"not Base64", "%%%not base64%%%", false, false, 0},
        {"not UTF-8", Encode("{\"isok\": true, \"x\": \"\xC3\x28\"}"), false, false, 0},
        {"array at the top", Encode("[1, 2]"), false, false, 0},
        {"type too large", Encode(R"({"isok": true, "accountType": 3000000000})"), false, false, 0},
        {"lone surrogate", Encode(R"({"isok": true, "msg": "\ud800"})"), false, false, 0},
        {"not JSON", Encode("<html>oops</html>"), true, false, 0},
        {"number and text for isok", Encode(R"({"isok": 1, "accountType": 3.5})"), true, false, 4},
        {"text true", Encode(R"({"isok": "true", "accountType": 2.5})"), true, false, 2},
        {"nested too deep", Encode(R"({"isok": true, "a": )" + std::string(100, '[') + std::string(100, ']') + "}"), true, false, 0},
    };
    // Shared with the handler by reference. It changes only between requests, because Login
    // returns after the outcome.
    std::string body;
    Serve([&](const std::string&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body = c.body;
        Calls login = Login(kToken);
        if (c.answered) {
            ASSERT_TRUE(login.login.has_value());
            EXPECT_EQ(login.login->isok, c.isok);
            EXPECT_EQ(login.login->accountType, c.accountType);
            EXPECT_EQ(login.login->token, kToken);
        } else {
            EXPECT_EQ(login.failText, "服务器数据错误");
        }
    }
}

// Whatever the cause, login and registration give their listener the same text; the cause shows
// only in the log.
TEST_F(ProtocolTest, TransportFailuresEndInOneNetworkError) {
    struct Case {
        const char* name;
        int status;
        bool hold;
        bool trust;
        const char* logged;
    };
    // The log carries the HTTP status where one arrived, and 0 where the time-out or the
    // certificate prevented it. A redirect counts as a failure and is not followed.
    const Case cases[] = {
        {"status 500", 500, false, true, "[Register Error] post方式请求失败, 错误http代码 500"},
        {"a redirect", 302, false, true, "[Register Error] post方式请求失败, 错误http代码 302"},
        {"time-out", 200, true, true, "[Register Error] 服务器无响应 ,错误http代码 0"},
        {"untrusted certificate", 200, false, false, "[Register Error] 服务器无响应 ,错误http代码 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testnet::TlsTestServer failing(h.dataDir());
        // Never started: it only lends a certificate bundle that does not vouch for the other
        // server.
        testnet::TlsTestServer stranger(h.dataDir());
        failing.Start(HttpService::kServicePath, [&](const httplib::Request&, httplib::Response& res) {
            if (c.hold) failing.Hold();
            res.status = c.status;
            // The body is a good answer in each case, so a failure can come only from the status,
            // the wait or the certificate.
            res.set_content(Encode(R"({"isok": true})"), "text/plain");
        });
        Settings::Get().Set("aak.serviceAddress", failing.baseUrl());
        Settings::Get().Set("aak.caBundle", c.trust ? failing.caPath() : stranger.caPath());
        // A held answer needs a short limit to keep the test quick; the others get ample time, so
        // that they do not fail by time-out.
        Settings::Get().Set("aak.timeoutSeconds", c.hold ? "0.3" : "3");
        // The last two cases log the same line, so without clearing, the earlier one could satisfy
        // the later check.
        h.ClearLogs();
        for (bool registration : {false, true}) {
            Calls calls = registration ? Register(kCardNo, kName) : Login(kToken);
            EXPECT_EQ(calls.order, (std::vector<std::string>{"fail"}));
            EXPECT_EQ(calls.failText, "网络错误， 暂时无法访问");
        }
        EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, c.logged));
        if (!c.trust) {
            // The connection is refused before the request is sent, so the personal data never
            // reaches a server that is not accepted.
            EXPECT_EQ(failing.requestCount(), 0);
        }
        failing.Stop();
    }
}

TEST_F(ProtocolTest, AddressIsTrimmedAndSimulationReplacesTheAnswer) {
    ServeAnswer(R"({"isok": false, "accountType": 2, "age": 30, "restrictType": 0})");
    Calls calls;
    // Goes past the listeners to the raw post, with blanks and a line break around the address.
    // The body is Base64 for "params", which the handler decodes and records.
    HttpService::processUrlPost("  " + server.baseUrl() + HttpService::kServicePath + "\n ", "cGFyYW1z",
                                [&](const HttpService::Outcome& o) { calls.order.push_back("success:" + o.at("code")); },
                                [&](const HttpService::Outcome&) { calls.order.push_back("fail"); });
    ASSERT_TRUE(h.StepUntil([&] { return !calls.order.empty(); }, 3000));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"success:200"}));
    EXPECT_EQ(requests.back(), "params");

    // A service address ending in "/" still reaches the service path.
    Settings::Get().Set("aak.serviceAddress", server.baseUrl() + "/");
    Calls slashed = Login(kToken);
    EXPECT_EQ(slashed.order, (std::vector<std::string>{"response"}));

    // The server still answers isok false, age 30 and restrictType 0, so the values checked below
    // must come from the simulation. The account type is 2 in both and proves nothing by itself.
    CommonConfig::getInstance().useSimulateLoginData = true;
    Calls login = Login(kToken);
    ASSERT_TRUE(login.login.has_value());
    EXPECT_TRUE(login.login->isok);
    EXPECT_EQ(login.login->age, 11);
    EXPECT_EQ(login.login->restrictType, 2);
    EXPECT_EQ(login.login->accountType, 2);
    std::time_t t = static_cast<std::time_t>(login.login->srvTime);
    std::tm local{};
    localtime_r(&t, &local);
    // The simulated server time is 20:58:00 on the local clock, which is 75480 seconds after
    // midnight.
    EXPECT_EQ(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 20 * 3600 + 58 * 60);
    // The clock time says nothing about the date, so this keeps it within a day of now.
    EXPECT_LT(std::abs(login.login->srvTime - engine::Time::NowUnixSeconds()), 86400);
}

TEST_F(ProtocolTest, ARequestDroppedByAResetReportsNothing) {
    Serve([&](const std::string&, httplib::Response& res) {
        // Holding the answer keeps the request open, so the reset finds it unfinished.
        server.Hold();
        res.set_content("", "text/plain");
    });
    int calls = 0;
    // Posted directly, because Finish would insist on one outcome and here there must be none. The
    // message listener may be null.
    HttpService::postHttpLogin(kToken, "b", std::make_shared<SrvLoginListener>([&](auto&) { ++calls; }, [&](auto&) { ++calls; }), nullptr);
    h.Step(3);
    engine::Engine::Reset();
    // Gives a late callback the chance to run, so that a count of zero means something.
    h.Step(3);
    EXPECT_EQ(calls, 0);
    server.Stop();
}

// The address and the service path are joined so that the path is exactly "/api/fcm/".
TEST(HttpServiceAddress, JoinsTheServicePathOnce) {
    engine::TestHarness h;
    // Blanks, line breaks and one or two closing slashes are removed before the path is added; a
    // port stays.
    const std::pair<const char*, const char*> cases[] = {
        {"https://aak.example", "https://aak.example/api/fcm/"},
        {"https://aak.example/", "https://aak.example/api/fcm/"},
        {"https://aak.example//", "https://aak.example/api/fcm/"},
        {" https://aak.example:8443/\n", "https://aak.example:8443/api/fcm/"},
    };
    for (auto [address, url] : cases) {
        SCOPED_TRACE(address);
        Settings::Get().Set("aak.serviceAddress", address);
        EXPECT_EQ(HttpService::REGISTER_URL(), url);
        // Both addresses are equal, since the state field in the JSON tells a login from a
        // registration.
        EXPECT_EQ(HttpService::LOGIN_URL(), url);
    }
}

TEST(CommonConfigTest, TextsComeFromMapsByFieldName) {
    engine::TestHarness h;
    CommonConfig& config = CommonConfig::getInstance();
    // A null map is accepted and must not disturb the update that follows.
    config.updateFromMaps(nullptr);
    std::map<std::string, std::string> maps{{"mentionTitle", "标题"}, {"strictRemainMessage", "剩余#分钟#"}, {"other", "x"}};
    config.updateFromMaps(&maps);
    EXPECT_EQ(config.getMentionTitle(), "标题");
    EXPECT_EQ(config.getStrictRemainMessage(), "剩余#分钟#");
    // This text was not in the map, so it keeps its default.
    EXPECT_EQ(config.getMentionTitle2(), "健康游戏提示");
    CommonConfig::ResetForTests();
    // The instance is fetched again, so the check does not depend on the earlier reference
    // outliving the reset.
    EXPECT_EQ(CommonConfig::getInstance().getMentionTitle(), "温馨提示");
    EXPECT_EQ(CommonConfig::bundleId, "com.abc.def");
}

}  // namespace
