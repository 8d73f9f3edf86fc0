#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/battle/board/GameMain.h"
#include "game/battle/director/BattleManager.h"
#include "game/battle/popups/PopGameClear.h"
#include "game/common/state/Constants.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/state/TutorialManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/options/OptionManager.h"
#include "game/screens/stageselect/PopSelectArea.h"
#include "game/screens/stageselect/PopSelectStart.h"
#include "game/screens/stageselect/StageSelectManager.h"
#include "game_battle/BoardPlayer.h"
#include "game_startup/StartupFixture.h"

using namespace startuptest;

namespace {

namespace fs = std::filesystem;
using CS = Constants::ClearStat;
using GS = BattleManager::GameStat;

constexpr engine::Vector2 kTitleStart{375, 667};
constexpr engine::Vector2 kStoryNext{615, 60};

// The game from a fresh data folder, booted in its real first scene and driven by touches only
// (the game's objects are read only to find where to touch). Each leg has a frame budget and
// fails with its name. Pictures of the way go to the test's data folder, and to the folder in
// QP_JOURNEY_DIR when set (docs/journey-*.png).
class JourneyTest : public StartupTest {
protected:
    // The offscreen renderer is in place only for a picture: drawing every frame of the journey
    // would cost most of its run time.
    void Picture(const std::string& file) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto sdl = engine::SdlRenderer::CreateOffscreen(750, 1334);
        if (!sdl) {
            ADD_FAILURE() << "no SDL software renderer for " << file;
            return;
        }
        engine::RenderSystem::SetRenderer(std::move(sdl));
        h.Step();
        EXPECT_TRUE(engine::ScreenCapture::SavePng((fs::path(h.dataDir()) / file).string()));
        if (const char* dir = std::getenv("QP_JOURNEY_DIR"); dir && *dir) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng((fs::path(dir) / file).string())) << dir;
        }
        engine::RenderSystem::ResetForTests();
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name; }

    // Steps until `done` holds, noting every scene that was active on the way.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        return h.StepUntil(
            [&] {
                scenesSeen.insert(Active());
                return done();
            },
            maxFrames);
    }
    // The screen point at the centre of a user-interface object, through its canvas's camera.
    static engine::Vector2 ScreenOf(const engine::GameObject* go) {
        const auto* rect = go->GetComponent<engine::RectTransform>();
        const auto corners = rect->GetWorldCorners();
        return engine::RectTransformUtility::WorldToScreenPoint(engine::RectTransformUtility::EventCameraOf(rect),
                                                                (corners[0] + corners[2]) * 0.5f);
    }
    void TapOn(const engine::GameObject* go) { h.Tap(ScreenOf(go)); }

    static engine::GameObject* Named(const std::string& name, const engine::GameObject* below) {
        for (engine::GameObject* go : engine::World::Objects()) {
            if (go->IsDestroying() || go->name != name) continue;
            for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
                if (t->gameObject() == below) return go;
        }
        return nullptr;
    }

    // Interstitials asked for so far.
    int Interstitials() const {
        int n = 0;
        for (const auto& line : h.logs()) n += line.text.find("Show Interstitial ad") != std::string::npos;
        return n;
    }

    std::set<std::string> scenesSeen;
};

TEST_F(JourneyTest, FromTheTitleThroughThePrologueAndTheFirstStageToTheMapAndTheSecondStage) {
    RegisterGameScenes();
    h.Boot(FirstSceneName());

    // Leg 1, the title: the start is taken after 3 s; a fresh save goes to the prologue.
    h.StepSeconds(3.2);
    Picture("journey-1-title.png");
    h.Tap(kTitleStart);
    ASSERT_TRUE(StepUntil([] { return Active() == "Story"; }, 150)) << "leg 1 (title) stalled";
    EXPECT_EQ(Main::CurrentAreaNo(), 1);
    EXPECT_EQ(Main::CurrentStageNo(), 1);

    // Leg 2, story 1-1, tapped through with the next button.
    h.StepSeconds(2);
    Picture("journey-2-story.png");
    bool reached = false;
    for (int i = 0; i < 120 && !reached; ++i) {
        h.Tap(kStoryNext);
        reached = StepUntil([] { return Active() == "Game"; }, 15);
    }
    ASSERT_TRUE(reached) << "leg 2 (story 1-1) stalled in scene " << Active();

    // Leg 3, battle 1-1: tutorial pages tapped away, foods merged, monsters dragged off the
    // board, until the boss falls.
    h.Step();  // the board lays its cells out on its first frame
    auto* board = engine::FindObjectOfType<GameMain>();
    auto* bm = engine::FindObjectOfType<BattleManager>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(bm, nullptr);
    BoardPlayer player(h, board, bm);
    player.Play(30 * 40);
    Picture("journey-3-battle.png");
    const GS end = player.Play(30 * 400);
    ASSERT_EQ(end, GS::Clear) << "leg 3 (battle 1-1) stalled after " << player.steps << " steps, "
                              << player.summons << " summons, " << player.merges << " merges";
    EXPECT_GT(player.merges, 0);
    EXPECT_GT(player.summons, 0);
    EXPECT_TRUE(SaveDataManager::isTutorialEnd(TutorialManager::TutorialNo::BattleStart1));

    // Leg 4, the clear popup's map button, through the interstitial, to the map.
    PopGameClear* clear = board->popGameclear.get();
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(StepUntil([&] { return clear->resultBoard->activeSelf(); }, 30 * 15))
        << "leg 4 (clear popup) stalled: no result board";
    h.StepSeconds(1.6);  // the board scales in after a second
    const std::string shownGain = clear->mpManagerGotMP->magicPowerText->text;
    const uint32_t gain = clear->gotMP;
    EXPECT_GT(gain, 0u);
    EXPECT_EQ(shownGain, std::to_string(gain));
    EXPECT_EQ(SaveDataManager::CurrentMoney(), gain);
    Picture("journey-4-clear.png");
    const int adsBefore = Interstitials();
    TapOn(clear->mapButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return Active() == "Select"; }, 150)) << "leg 4 (to the map) stalled in " << Active();
    EXPECT_GT(Interstitials(), adsBefore);
    h.Step();
    auto* map = engine::FindObjectOfType<StageSelectManager>(true);
    ASSERT_NE(map, nullptr);
    PopSelectArea* panel = map->popSelectArea.get();
    const engine::Text* counter = map->shojiMP->magicPowerText.get();
    EXPECT_EQ(counter->text, std::to_string(SaveDataManager::CurrentMoney() - gain));  // the gain waits for the unlock
    EXPECT_EQ(SaveDataManager::LoadToClearStage(1, 1), CS::StageOpend);
    EXPECT_TRUE(panel->isOpenNewStage);
    const auto* stage2 = panel->stage2->gameObject()->GetComponent<engine::Image>();
    bool countedUp = false;  // the counter showed an amount between nothing and the gain
    ASSERT_TRUE(StepUntil(
        [&] {
            countedUp = countedUp || (counter->text != "0" && counter->text != std::to_string(gain));
            return !panel->isOpenNewStage && !panel->blackBackGround->gameObject()->activeSelf() &&
                   counter->text == std::to_string(gain);
        },
        30 * 10))
        << "leg 4 (map) stalled: unlocking " << panel->isOpenNewStage << ", counter " << counter->text;
    EXPECT_TRUE(countedUp);
    EXPECT_EQ(stage2->sprite, panel->stage2->baseSprite);  // stage 2 open
    h.StepSeconds(0.5);
    Picture("journey-5-map.png");

    // Leg 5, stage 2's button, the stage-start popup, start: battle 1-2 with no story.
    PopSelectStart* start = map->popSelectStart.get();
    TapOn(panel->stage2->gameObject());
    ASSERT_TRUE(StepUntil([&] { return start->isActive && start->popAnim->OpenComp(); }, 60))
        << "leg 5 (stage-start popup) stalled";
    EXPECT_EQ(start->nextArea, 1);
    EXPECT_EQ(start->nextStage, 2);
    h.StepSeconds(0.3);
    Picture("journey-6-stage-start.png");
    engine::GameObject* startButton = Named("StartButton", start->gameObject());
    ASSERT_NE(startButton, nullptr);
    scenesSeen.clear();
    TapOn(startButton);
    ASSERT_TRUE(StepUntil([] { return Active() == "Game"; }, 150)) << "leg 5 (to battle 1-2) stalled in " << Active();
    EXPECT_FALSE(scenesSeen.count("Story")) << "stage 1-2 has no story";
    EXPECT_EQ(Main::CurrentAreaNo(), 1);
    EXPECT_EQ(Main::CurrentStageNo(), 2);

    // ... left through its options back button to the map.
    h.Step();
    board = engine::FindObjectOfType<GameMain>();
    bm = engine::FindObjectOfType<BattleManager>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(bm, nullptr);
    ASSERT_TRUE(StepUntil(
        [&] {
            if (bm->currentStat == GS::Tutorial) h.Tap({375, 177});
            return bm->currentStat == GS::Battle;
        },
        30 * 30))
        << "leg 5 (battle 1-2) stalled in state " << static_cast<int>(bm->currentStat);
    auto* options = engine::FindObjectOfType<OptionManager>(true);
    ASSERT_NE(options, nullptr);
    TapOn(options->optionButtonImage->gameObject());
    ASSERT_TRUE(StepUntil([&] { return board->popOption->OpenComp(); }, 60)) << "leg 5 (battle menu) stalled";
    const int adsInBattle = Interstitials();
    TapOn(options->toMapPic->gameObject());
    ASSERT_TRUE(StepUntil([] { return Active() == "Select"; }, 150)) << "leg 5 (back to the map) stalled in " << Active();
    EXPECT_GT(Interstitials(), adsInBattle);
    h.StepSeconds(1.5);
    map = engine::FindObjectOfType<StageSelectManager>(true);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->shojiMP->magicPowerText->text, std::to_string(gain));

    // The rating routine saved the store 8 s after start; nothing failed.
    for (const auto& line : h.logs())
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
    const std::string dataDir = h.dataDir();
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / "SaveFile.sav"));
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / "xplayerprefs.sav"));
    EXPECT_EQ(NabrioRec::app_start_times, 1);
    EXPECT_EQ(SavedStartTimes(dataDir), 1);

    // What the save file holds, read back from it.
    engine::Engine::Reset();
    engine::Settings::Get().persistentDataPath = dataDir;
    SaveDataManager::SaveDataInitialize();
    EXPECT_EQ(SaveDataManager::LoadToClearStage(1, 1), CS::StageOpend);
    EXPECT_EQ(SaveDataManager::LoadToClearStage(1, 2), CS::None);
    EXPECT_EQ(SaveDataManager::CurrentMoney(), gain);
    EXPECT_TRUE(SaveDataManager::isTutorialEnd(TutorialManager::TutorialNo::Prologue));
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(1, 1), Constants::StoryFlg::Watched);
}

}  // namespace
