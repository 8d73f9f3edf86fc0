#pragma once
// A scene holding the start-up component, with every plug-in it reaches recorded by a fake:
// analytics, advertising, the utility plug-in (which serves "GameConf.json"), the rating
// plug-in and the kit's region plug-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "game/framework/XPlayerPrefs.h"
#include "game/startup/NabrioRec.h"
#include "platform/ads/FakeAdPlugin.h"
#include "platform/analytics/FakeSecondAnalytics.h"
#include "platform/analytics/FakeTDAnalytics.h"
#include "platform/analytics/SecondAnalyticsSdk.h"
#include "platform/analytics/TDAnalyticsSdk.h"
#include "platform/android/FakeRegionPlugin.h"
#include "platform/android/FakeUtilsPlugin.h"
#include "platform/rating/FakeRatePlugin.h"

namespace startuptest {

// Scene values of the start-up scene the fixture builds.
struct SceneSetup {
    static inline bool logOn = true;
    static inline int copies = 1;
};

inline void BuildStartupScene() {
    for (int i = 0; i < SceneSetup::copies; ++i) {
        auto* go = engine::GameObject::Create("NabrioRec");
        go->SetActive(false);
        go->AddComponent<NabrioRec>()->LogON = SceneSetup::logOn;
        go->SetActive(true);
    }
}

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        SceneSetup::logOn = true;
        SceneSetup::copies = 1;
        engine::SceneManager::RegisterScene("StartupScene", BuildStartupScene);
        engine::SceneManager::RegisterScene("StartupOther", [] {});
        InstallFakes();
    }

    void InstallFakes() {
        td = platform::TDAnalyticsSdk::SetBackend(std::make_unique<platform::FakeTDAnalytics>());
        second = platform::SecondAnalyticsSdk::SetBackend(std::make_unique<platform::FakeSecondAnalytics>());
        ads = platform::FakeAdPlugin::Install();
        utils = platform::FakeUtilsPlugin::Install();
        rate = platform::FakeRatePlugin::Install();
        region = platform::FakeRegionPlugin::Install();
    }

    void KitOn() { utils->assets["GameConf.json"] = R"({"EnableFcm": true})"; }

    // A key-value store file holding `count` as the start count, as an earlier run left it.
    void StoreStartTimes(int count) {
        XPlayerPrefs::Init();
        XPlayerPrefs::SetInt(NabrioRec::kStartTimesKey, count);
        XPlayerPrefs::Save();
        engine::Engine::Reset();
        InstallFakes();
    }
    // The start count in the store file (-1: no file or no key).
    static int SavedStartTimes(const std::string& dataDir) {
        engine::Engine::Reset();
        engine::Settings::Get().persistentDataPath = dataDir;
        XPlayerPrefs::Init();
        return XPlayerPrefs::HasKey(NabrioRec::kStartTimesKey) ? XPlayerPrefs::GetInt(NabrioRec::kStartTimesKey, -1) : -1;
    }

    int Prompts() const { return rate->CountOf("showRateDialogIfMeetsConditions"); }

    engine::TestHarness h;
    platform::FakeTDAnalytics* td = nullptr;
    platform::FakeSecondAnalytics* second = nullptr;
    std::shared_ptr<platform::FakeAdPlugin> ads;
    std::shared_ptr<platform::FakeUtilsPlugin> utils;
    std::shared_ptr<platform::FakeRatePlugin> rate;
    std::shared_ptr<platform::FakeRegionPlugin> region;
};

}  // namespace startuptest
