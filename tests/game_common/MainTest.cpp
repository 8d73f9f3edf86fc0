/*
 * Checks what start-up leaves behind in Main, the tables and SaveDataManager, then how Main
 * answers stage changes, vibration requests and pauses. Main and SaveDataManager are used as
 * static state, so a test prepares fixtures, platform settings or switches before Boot(), which
 * acts on them, and reads the results from the same classes afterwards. The harness h drives
 * scenes, frames and pauses, and keeps the logs, which stand as the evidence where a call returns
 * nothing. The last test boots on broken tables and pins the fallback values that callers then
 * receive.
 */
#include <memory>

#include "game_common/CommonTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/state/Main.h"
#include "game/common/tables/PowerUpData.h"
#include "game/common/state/SaveDataManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/FakeHaptics.h"
#include "platform/save/SaveFile.h"

using CID = Constants::CharacterID;
using Preset = platform::HapticPatterns::PresetType;

class MainTest : public CommonTest {};

TEST_F(MainTest, ReleaseStartUp) {
    UseFixtures();
    Boot();
    EXPECT_EQ(engine::Time::targetFrameRate, 30);
    EXPECT_EQ(Main::CurrentAreaNo(), 1);
    EXPECT_EQ(Main::CurrentStageNo(), 1);
    EXPECT_TRUE(Main::isNormalBattle());
    EXPECT_EQ(Main::GetChallengeMode(), Constants::ChallengeMode::OneFiveMin);
    EXPECT_TRUE(Main::GetisStart());
    EXPECT_FALSE(Main::isAutoBattle);
    EXPECT_FALSE(Main::isDebugSkillNoDelay);
    // A key in the save file shows that start-up also ran the save initialisation, which writes
    // the defaults on a first start.
    EXPECT_TRUE(platform::SaveFile::KeyExists("ChallengeClearStage"));
    // The five tables are loaded by then too.
    EXPECT_NE(CharacterStatus::GetStatus(CID::Slime, 1), nullptr);
    EXPECT_EQ(EnemySpawnData::GetClearBonus(8, 5), 4000u);
    EXPECT_EQ(PowerUpData::GetName(Constants::PowerupType::MaouPotHP), "Pot");
    EXPECT_EQ(ChaLvupData::GetCheckEXP(2), 20u);
}

TEST_F(MainTest, DevelopmentBuildAids) {
    struct Case {
        engine::RuntimePlatform platform;
        bool development;
        bool aids, challenge;
        uint8_t stage;
    };
    // The aids and the challenge battle need both a desktop platform and a development build,
    // while stage 3 needs only the development build. Android in development therefore starts on
    // stage 3 without aids, and a release build in the editor starts on stage 1.
    for (Case c : {Case{engine::RuntimePlatform::WindowsEditor, true, true, true, 3},
                   Case{engine::RuntimePlatform::OSXPlayer, true, true, true, 3},
                   Case{engine::RuntimePlatform::Android, true, false, false, 3},
                   Case{engine::RuntimePlatform::WindowsEditor, false, false, false, 1}}) {
        SCOPED_TRACE(engine::Settings::PlatformName(c.platform) + std::string(c.development ? " dev" : " release"));
        // Both resets come before the settings, so a case starts from fresh engine and save state,
        // and the settings are in place when Boot() reads them.
        engine::Engine::Reset();
        platform::SaveFile::ResetForTests();
        engine::Settings::Get().platform = c.platform;
        engine::Settings::Get().isDevelopmentBuild = c.development;
        Main::isAutoBattle = true;  // a release build clears the switches
        Boot();
        EXPECT_EQ(Main::isAutoBattle, c.aids);
        EXPECT_EQ(Main::isDebugSkillNoDelay, c.aids);
        EXPECT_EQ(Main::isChallengeBattle(), c.challenge);
        EXPECT_EQ(Main::CurrentAreaNo(), 1);
        EXPECT_EQ(Main::CurrentStageNo(), c.stage);
    }
}

TEST_F(MainTest, StartUpHooksRunAfterWakeUpAndBeforeStart) {
    struct Probe : engine::Component {
        // The flags start at the opposite of what is expected, so a callback that did not run
        // fails the test too.
        bool loadedAtAwake = true, loadedAtStart = false;
        void Awake() override { loadedAtAwake = !SaveDataManager::lecipeData.empty(); }
        void Start() override { loadedAtStart = !SaveDataManager::lecipeData.empty(); }
    };
    // A static local can be used by the lambda without a capture, and it stays valid for as long
    // as the scene remains registered. Loading the scene again points it at the new probe.
    static Probe* probe = nullptr;
    engine::SceneManager::RegisterScene("MainTestProbe", [] { probe = engine::GameObject::Create("probe")->AddComponent<Probe>(); });
    h.Boot("MainTestProbe");
    h.Step();
    EXPECT_FALSE(probe->loadedAtAwake);
    EXPECT_TRUE(probe->loadedAtStart);
    // Once only: a later scene does not load the saved state again over the changes.
    SaveDataManager::currentMoney = 42;
    // The 42 was set in memory only, so loading the saved state again would bring back the old
    // amount.
    h.LoadScene("MainTestProbe");
    h.Step();
    EXPECT_EQ(SaveDataManager::CurrentMoney(), 42u);
}

TEST_F(MainTest, NextStageSetTellsAFirstClear) {
    Boot();
    // Stage 2-4 is saved as cleared before it is selected, so it is no first clear, while 2-5 has
    // no saved clear and is one.
    SaveDataManager::SaveToClearStage(2, 4, Constants::ClearStat::Clear);
    Main::NextStageSet(2, 4);
    EXPECT_EQ(Main::CurrentAreaNo(), 2);
    EXPECT_EQ(Main::CurrentStageNo(), 4);
    EXPECT_FALSE(Main::GetIsFirstClear());
    Main::NextStageSet(2, 5);
    EXPECT_TRUE(Main::GetIsFirstClear());
}

TEST_F(MainTest, VibrationNeedsTheOptionAndSupport) {
    Boot();
    // Ownership of the fake passes to Haptics; the returned pointer is only borrowed, to switch
    // support and read the counts.
    auto* haptics = platform::Haptics::SetBackend(std::make_unique<platform::FakeHaptics>());
    Main::VibrateStart(Preset::MediumImpact);
    SaveDataManager::SaveToisVibrate(false);
    Main::VibrateStart(Preset::Failure);
    SaveDataManager::SaveToisVibrate(true);
    haptics->supported = false;
    Main::VibrateStart(Preset::Success);
    Main::VibrateStop();
    EXPECT_EQ(haptics->stops, 0);
    haptics->supported = true;
    Main::VibrateStop();
    Main::VibrateStart(Preset::Failure);
    // Of the four starts, the second falls to the option and the third to missing support, which
    // leaves the first and the last.
    EXPECT_EQ(haptics->played, (std::vector<Preset>{Preset::MediumImpact, Preset::Failure}));
    EXPECT_EQ(haptics->stops, 1);
}

TEST_F(MainTest, DesktopHapticsLogThePattern) {
    Boot();
    Main::VibrateStart(Preset::Success);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "Haptics: play Success"));
}

TEST_F(MainTest, PauseKeepsTheTimeScale) {
    Boot();
    h.Step();
    h.BringToForeground();  // a resume with no pause before it changes nothing
    h.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);

    engine::Time::timeScale = 0.5f;  // a boss's slow motion
    h.SendToBackground();
    h.Step();
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "アプリを中断"));
    // Changing the scale during the pause shows that resuming puts back the 0.5 held when the
    // pause began, not whatever is current.
    engine::Time::timeScale = 1.0f;
    h.BringToForeground();
    h.Step();
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "アプリを再開"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);

    // The listener survives scene loads.
    engine::Time::timeScale = 0.25f;
    h.LoadScene("CommonTestScene");
    h.SendToBackground();
    h.Step();
    engine::Time::timeScale = 1.0f;
    h.BringToForeground();
    h.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.25f);
}

TEST_F(MainTest, MissingTablesAreLoggedAndTheGameRuns) {
    UseFixtures("broken");
    Boot();
    h.Step(3);
    for (const char* table : {"Status", "EnemySpawns", "PowerupCost", "CLvup", "CExp"})
        EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, std::string("Table \"") + table + "\"")) << table;
    // CShop differs from the five tables above: the log names a row, so its content was reached
    // and rejected there.
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Table \"CShop\": row 0"));
    EXPECT_EQ(CharacterStatus::GetStatus(CID::Slime, 1), nullptr);
    EXPECT_EQ(CharacterStatus::GetHP(CID::Slime), 0);
    EXPECT_EQ(EnemySpawnData::GetEnemys(1, 1).ENa1, CID::None);
    // The fallback cost is 0, yet the power-up still cannot be bought, so a missing table does not
    // give upgrades away.
    EXPECT_EQ(PowerUpData::BuyToCost(Constants::PowerupType::RespawnTimeCut), 0u);
    EXPECT_FALSE(PowerUpData::isBuyPowerup(Constants::PowerupType::RespawnTimeCut));
    auto offer = ChaLvupData::RandomSkillGet();
    EXPECT_EQ(offer[0], nullptr);
    // The fallback requirement is 1, not 0.
    EXPECT_EQ(ChaLvupData::GetCheckEXP(5), 1u);
    EXPECT_NE(Constants::RandomPlayerCharacterID(), CID::None);
}
