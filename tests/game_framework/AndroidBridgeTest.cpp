#include <filesystem>

#include "game_framework/FrameworkFixture.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "game/framework/GameAdManager.h"
#include "game/framework/ZendriksNativeShare.h"
#include "platform/ads/DesktopAdPlugin.h"
#include "platform/android/FakeUtilsPlugin.h"

namespace {

using namespace platform;

// A placeholder view that keeps the ad open until the test closes it.
class HeldView : public AdPlaceholderView {
public:
    std::function<void()> closeAd;
    int banners = 0;
    // A stored closeAd marks an ad as open, so a second request answers false and leaves the first
    // callback in place.
    bool ShowFullScreen(AdPlaceholderKind, std::function<void()> closed) override {
        if (closeAd) return false;
        closeAd = std::move(closed);
        return true;
    }
    void ShowBanner(int) override { ++banners; }
    void HideBanner() override {}
};

TEST_F(FrameworkFixture, WithAPlaceholderViewTheAdClosesWhenThePlayerClosesIt) {
    auto view = std::make_shared<HeldView>();
    DesktopAdPlugin::SetView(view);
    int rewarded = 0, failed = 0;
    GameAdManager::Instance()->Init();
    GameAdManager::Instance()->ShowBanner();
    EXPECT_EQ(view->banners, 1);
    GameAdManager::Instance()->ShowVideo([&] { ++rewarded; }, [&] { ++failed; });
    // Frames passing without a close must not pay the reward.
    h.Step(30);
    EXPECT_EQ(rewarded, 0);
    ASSERT_TRUE(view->closeAd);
    view->closeAd();
    h.Step();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failed, 0);

    // While one full-screen ad is open, another cannot be shown.
    view->closeAd = [] {};
    // The no-op in closeAd is enough for the view to refuse, so this request ends in its failure
    // callback.
    GameAdManager::Instance()->ShowVideo([&] { ++rewarded; }, [&] { ++failed; });
    h.Step();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(FrameworkFixture, ShareWritesTheJpegThenOpensTheShareDialog) {
    auto utils = FakeUtilsPlugin::Install();
    engine::Picture picture(8, 4);
    picture.SetPixel(0, 0, {255, 0, 0});
    ZendriksNativeShare::Instance()->ShareTexture("T", "d", "u", &picture);
    EXPECT_TRUE(h.StepUntil([&] { return utils->CountOf("openShareDialog") == 1; }, 30));
    auto call = utils->CallsOf("openShareDialog")[0];
    EXPECT_EQ(std::get<std::string>(call.args.at(1)), "【T】\nd u");
    EXPECT_EQ(std::get<std::string>(call.args.at(2)), ZendriksNativeShare::ImagePath());
    auto jpeg = engine::Files::ReadText(ZendriksNativeShare::ImagePath()).value_or("");
    ASSERT_GE(jpeg.size(), 2u);
    // FF D8 opens every JPEG stream. Where char is signed, 0xFF would compare as -1 without the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    EXPECT_TRUE(h.HasLog("create temp screenshot directory"));
}

}  // namespace
