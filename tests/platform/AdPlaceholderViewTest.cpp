/*
 * Drives the placeholder ads through a test harness: full-screen ads end by a tap or by their
 * timer and report this once through a callback, while the banner is a lasting object that is
 * moved, shown and hidden.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/DesktopAdPlugin.h"
#include "platform/ads/UiAdPlaceholderView.h"

using namespace engine;
using platform::AdPlaceholderKind;
using platform::UiAdPlaceholderView;

TEST(AdPlaceholderView, CloseButtonEndsTheAdOnceAndASecondAdMustWait) {
    TestHarness h;
    // Thirty seconds keeps the timer from closing the ad during the few frames of this test.
    auto view = std::make_shared<UiAdPlaceholderView>(30.0f);
    int closed = 0;
    ASSERT_TRUE(view->ShowFullScreen(AdPlaceholderKind::RewardedVideo, [&] { ++closed; }));
    // Adding 100 tells the callbacks apart: if the refused ad's callback ran too, closed would not
    // be 1.
    EXPECT_FALSE(view->ShowFullScreen(AdPlaceholderKind::Interstitial, [&] { closed += 100; }));
    h.Step(2);
    h.Tap({660, 1244});  // the close button in the top right corner
    h.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->IsShowingFullScreen());
    view->CloseFullScreen();
    EXPECT_EQ(closed, 1);
}

TEST(AdPlaceholderView, ClosesByItselfInRealTimeEvenWhenTheGameIsFrozen) {
    TestHarness h;
    auto view = std::make_shared<UiAdPlaceholderView>(3.0f);
    int closed = 0;
    ASSERT_TRUE(view->ShowFullScreen(AdPlaceholderKind::Interstitial, [&] { ++closed; }));
    // Stops scaled game time, so a timer based on it would never fire.
    Time::timeScale = 0;
    h.StepSeconds(2.9);
    EXPECT_EQ(closed, 0);
    // 2.9 s is just short of the 3 s limit, and 3.2 s in total is past it.
    h.StepSeconds(0.3);
    EXPECT_EQ(closed, 1);
}

TEST(AdPlaceholderView, BannerSitsAtTheChosenEdgeAndSurvivesSceneChanges) {
    TestHarness h;
    SceneManager::RegisterScene("AdViewScene", [] {});
    auto view = std::make_shared<UiAdPlaceholderView>();
    view->ShowBanner(80);
    auto* rt = view->bannerObject()->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchorMin.y, 0.0f);
    EXPECT_EQ(rt->sizeDelta, (Vector2{320, 50}));
    h.LoadScene("AdViewScene");
    ASSERT_NE(view->bannerObject(), nullptr);
    view->ShowBanner(48);
    // rt was fetched before the scene change, so this also shows that the same banner object was
    // moved from the bottom edge to the top.
    EXPECT_EQ(rt->anchorMin.y, 1.0f);
    view->HideBanner();
    // Hiding switches the banner off but keeps its object.
    EXPECT_FALSE(view->bannerObject()->activeSelf());
}
