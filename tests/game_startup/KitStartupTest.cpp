#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine_web/TlsTestServer.h"
#include "game/kit/core/AntiAddictionKit.h"
#include "game/kit/entity/UserData.h"
#include "game/kit/services/HttpService.h"
#include "game/kit/services/UserService.h"
#include "game/framework/ZDCoreUtils.h"
#include "game_kit/KitFixture.h"
#include "game_startup/StartupFixture.h"

using namespace startuptest;

namespace {

const std::string kToken = "0123456789abcdef0123456789abcdef";

// The kit switched on and its service on a loopback HTTPS server that holds its reply until
// the test releases it (or answers with an HTTP error).
class KitStartupTest : public StartupTest {
protected:
    KitStartupTest() {
        KitOn();
        engine::Settings::Get().Set("web.pollMilliseconds", "5");
        server.Start(aak::HttpService::kServicePath, [this](const httplib::Request&, httplib::Response& res) {
            if (fail) {
                res.status = 500;
                return;
            }
            server.Hold();
            res.set_content(kittest::Base64(R"({"isok": true, "accountType": 2, "age": 12, "restrictType": 0, "saveTimeStamp": 0})"),
                            "text/plain");
        });
        engine::Settings::Get().Set("aak.serviceAddress", server.baseUrl());
        engine::Settings::Get().Set("aak.caBundle", server.caPath());
    }

    // A minor who logged in before: the kit asks the service at login.
    void Boot() {
        h.Boot("StartupScene");
        aak::UserData user(kToken);
        user.accountType = 2;
        user.age = 12;
        aak::UserService::saveUser(&user);
        aak::UserService::setCurrentToken(kToken);
    }

    std::atomic<bool> fail{false};
    testnet::TlsTestServer server{h.dataDir()};
};

TEST_F(KitStartupTest, TheRatingWaitsForTheLoginReply) {
    StoreStartTimes(5);
    KitOn();
    Boot();
    h.StepSeconds(6.1);
    EXPECT_TRUE(aak::AntiAddictionKit::isinitialized);
    ASSERT_TRUE(h.StepUntil([&] { return server.requestCount() == 1; }, 300));
    // Past the time the rating would come with the kit off.
    h.StepSeconds(2.5);
    EXPECT_EQ(NabrioRec::app_start_times, 0);
    EXPECT_EQ(Prompts(), 0);

    server.Release();
    ASSERT_TRUE(h.StepUntil([&] { return NabrioRec::app_start_times != 0; }, 600));
    EXPECT_EQ(NabrioRec::app_start_times, 6);
    EXPECT_EQ(Prompts(), 1);
    h.StepSeconds(5);
    EXPECT_EQ(Prompts(), 1);
    EXPECT_EQ(SavedStartTimes(h.dataDir()), 6);
}

TEST_F(KitStartupTest, NoLoginReplyNoRating) {
    fail = true;
    Boot();
    h.StepSeconds(6.1);
    ASSERT_TRUE(h.StepUntil([&] { return server.requestCount() >= 1; }, 300));
    h.StepSeconds(10);
    EXPECT_EQ(NabrioRec::app_start_times, 0);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_EQ(SavedStartTimes(h.dataDir()), -1);
}

}  // namespace
