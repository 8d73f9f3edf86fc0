#include "game_framework/FrameworkFixture.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "game/framework/GameAdManager.h"
#include "game/framework/XPlayerPrefs.h"
#include "game/framework/ZDAppState.h"
#include "game/framework/ZDCoreUtils.h"
#include "game/framework/ZendriksAppRate.h"
#include "game/framework/ZendriksSystem.h"
#include "platform/ads/FakeAdPlugin.h"

namespace {

// The framework brought up in the order the start-up component uses, on the desktop stand-ins.
TEST_F(FrameworkFixture, TheStartUpOrderBringsEveryServiceUp) {
    auto ads = platform::FakeAdPlugin::Install();
    ZendriksSystem::InitAllSystem();
    XPlayerPrefs::Init();
    ZendriksAppRate::Init();
    int refocused = 0;
    ZDAppState::Instance()->Initialize();
    ZDAppState::Instance()->BindEvent_OnGameIsFocused([&] { ++refocused; }, "NabrioRec->OnGameRefocused");
    GameAdManager::Instance()->Init();
    EXPECT_FALSE(ZDCoreUtils::GetGameConf().EnableFcm);

    // The watcher was made once, by the second tracker, and keeps both names.
    EXPECT_EQ(engine::FindObjectsOfType<ZDAppState>().size(), 1u);
    EXPECT_EQ(ZDAppState::Instance()->OnGameIsFocusedEvents.size(), 2u);
    EXPECT_EQ(td->inits.size(), 1u);
    EXPECT_EQ(ads->CountOf("initialize"), 1);

    XPlayerPrefs::SetInt("APPSTART_TIMES", XPlayerPrefs::GetInt("APPSTART_TIMES", 0) + 1);
    h.SendToBackground();
    h.Step();
    EXPECT_TRUE(engine::Files::Exists(XPlayerPrefs::GetSavePath()));
    h.BringToForeground();
    h.Step();
    EXPECT_EQ(refocused, 1);
}

}  // namespace
