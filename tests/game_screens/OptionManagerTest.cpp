// The options popup on a fixture scene of its own, as the map and the battle hold it.
#include <cmath>
#include <functional>
#include <tuple>

#include "ScreensTest.h"
#include "engine/ui/Image.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/scenes/SceneParts.h"
#include "game/screens/ScreenUi.h"
#include "game/screens/options/OptionPopup.h"
#include "platform/save/SaveFile.h"

namespace {

using Pos = OptionManager::PazzlePosStat;
using Setting = OptionManager::Scene;

// What the fixture scene holds besides the popup: the battle's options button that opens it,
// and a count of the board's relayouts.
struct Fixture {
    // `setting` and `linkBoard` are inputs that must be set before the scene is built; the other
    // fields are filled in by the builder or by its handlers.
    Setting setting = Setting::Select;
    bool linkBoard = true;
    int boardMoves = 0;
    OptionPopup::Parts parts;
    engine::Button* optionButton = nullptr;
};
// Global because the registered scene builder takes no arguments: Open writes its choices here and
// reads the built parts back.
Fixture gFixture;

// Builds the scene from gFixture and wires what the popup expects of its surroundings: a button
// that opens it, a close handler and, for the battle, the links to that button and the board.
void BuildOptionsScene() {
    engine::Camera* camera = SceneParts::MainCamera(engine::Color(0.2f, 0.3f, 0.25f, 1));
    SoundMain* sound = SceneParts::Sound(gFixture.setting == Setting::Game ? Constants::SCENE::Game : Constants::SCENE::MAP);
    SceneParts::Fade(sound);
    engine::Transform* canvas = SceneParts::CameraCanvas("Canvas", camera, 100)->transform();
    gFixture.optionButton = ScreenUi::PushButton(canvas, "OptionButton", {300, 600}, {100, 100}, engine::Color::white(),
                                                 nullptr, "設定", 28, engine::Color(0, 0, 0, 1));
    OptionPopup::Parts parts = OptionPopup::Build(canvas, gFixture.setting, sound);
    // The handlers capture this reference and test it before use, so a press after the popup has
    // been destroyed does nothing.
    engine::Ref<PopupAnimation> popup(parts.popup);
    gFixture.optionButton->onClick.Add([popup] {
        // Opens only from the fully closed state, so presses while the popup is opening, open or
        // closing are ignored.
        if (!popup || !popup->isNonActive()) return;
        // The object is activated before its opening animation is started.
        popup->gameObject()->SetActive(true);
        popup->OpenPopAnimation();
    });
    parts.closeButton->onClick.Add([popup] {
        if (popup) popup->ClosePopAnimation();
    });
    // Only the battle links its options button to the manager. One image serves both as the touch
    // target and as the picture to be tinted.
    if (gFixture.setting == Setting::Game) {
        auto* image = gFixture.optionButton->gameObject()->GetComponent<engine::Image>();
        parts.manager->optionButtonRaycast = image;
        parts.manager->optionButtonImage = image;
        // Left empty when `linkBoard` is false, which is the case where the manager logs a warning
        // instead of moving the board.
        if (gFixture.linkBoard) parts.manager->gameMain = [] { ++gFixture.boardMoves; };
    }
    // Stored last, after the manager's links are set.
    gFixture.parts = parts;
}

class OptionManagerTest : public ScreensTest {
protected:
    OptionManagerTest() {
        // One registration serves both settings, because the builder reads gFixture anew at each
        // boot.
        if (!engine::SceneManager::HasScene("OptionsFixture"))
            engine::SceneManager::RegisterScene("OptionsFixture", BuildOptionsScene);
    }
    // Builds the fixture; `beforeStart` runs once the saved state is loaded and before the
    // scene starts. With `open` the popup is opened by its button and left fully open.
    void Open(Setting setting, const std::function<void()>& beforeStart = {}, bool open = true, bool linkBoard = true) {
        // Reset before the boot, as the builder reads the setting from it; this also brings the
        // count of board moves back to 0.
        gFixture = Fixture{};
        gFixture.setting = setting;
        gFixture.linkBoard = linkBoard;
        h->Boot("OptionsFixture");
        if (beforeStart) beforeStart();
        h->Step();
        m = gFixture.parts.manager;
        if (open) {
            // In the battle setting this press works only if `beforeStart` has marked stage 1-1 as
            // cleared; otherwise the popup stays closed and the assertion below fails.
            TapObject(gFixture.optionButton->gameObject());
            h->StepSeconds(0.4);
            ASSERT_TRUE(gFixture.parts.popup->OpenComp());
        }
        Audio().ClearEvents();
    }
    // Searches below the popup only, so an object of the same name elsewhere in the scene is not
    // picked up.
    engine::GameObject* Part(const std::string& name) const { return Named(name, gFixture.parts.popup->gameObject()); }
    static bool Lit(const engine::Ref<SpriteOnOffChange>& s) { return s->currentStat == SpriteOnOffChange::Stat::On; }

    OptionManager* m = nullptr;
};

// Runs each value through both sliders and checks the variable in memory, the slider, the text,
// the save file and the players.
TEST_F(OptionManagerTest, VolumesAreSavedInWholePercentShownAndApplied) {
    struct Case {
        float slider;
        float saved;
        const char* text;
    };
    // Halfway cases round to even; every whole percent shows as itself.
    const Case cases[] = {{0.355f, 0.36f, "36%"}, {0.345f, 0.34f, "34%"}, {1, 1, "100%"}, {0, 0, "0%"},
                          {0.3f, 0.3f, "30%"},    {0.05f, 0.05f, "5%"},   {0.5712f, 0.57f, "57%"}};
    Open(Setting::Select);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Ties each slider to the save variable and the text it must change, so music and effects
        // go through the same checks.
        for (auto [slider, handlerSaved, text] :
             {std::tuple{m->BGMSlider.get(), &SaveDataManager::bgmVolume, m->bgmVolumeText.get()},
              std::tuple{m->SESlider.get(), &SaveDataManager::seVolume, m->seVolumeText.get()}}) {
            slider->SetValue(c.slider);
            slider->onValueChanged.Invoke(slider->value());  // as the finger reports it
            EXPECT_NEAR(*handlerSaved, c.saved, 1e-6f);
            // The handler puts the rounded value back on the slider: 0.5712 becomes 0.57, not just
            // in the save.
            EXPECT_NEAR(slider->value(), c.saved, 1e-6f);
            EXPECT_EQ(text->text, c.text);
        }
        // The default of -1 matches no case, so a key that was never written fails the check.
        EXPECT_NEAR(platform::SaveFile::Load<float>("bgmVolume", -1), c.saved, 1e-6f);
        // Music plays at three quarters of the saved volume, so 0.36 gives 0.27; effects use the
        // saved value as it is.
        EXPECT_NEAR(m->sound->bgmPlayer->volume(), c.saved * 0.75f, 1e-6f);
        EXPECT_NEAR(m->sound->soundList->sePlayer->volume(), c.saved, 1e-6f);
    }
}

TEST_F(OptionManagerTest, ASavedVolumeOutsideTheRangeIsShownAndAppliedAsTheNearestEnd) {
    struct Case {
        float saved;
        float shown;
        const char* text;
    };
    // NaN compares false with everything, so a plain range check may let it through; it has to end
    // up as 0.
    for (const Case& c : {Case{1.7f, 1, "100%"}, Case{-0.4f, 0, "0%"}, Case{NAN, 0, "0%"}, Case{0.62f, 0.62f, "62%"}}) {
        SCOPED_TRACE(c.text);
        Restart();
        // The value is set in memory only and the popup stays closed: the start alone must bring
        // the range into order.
        Open(Setting::Select, [&] { SaveDataManager::bgmVolume = c.saved; }, false);
        EXPECT_EQ(m->bgmVolumeText->text, c.text);
        EXPECT_NEAR(m->BGMSlider->value(), c.shown, 1e-6f);
        EXPECT_NEAR(m->sound->bgmPlayer->volume(), c.shown * 0.75f, 1e-6f);
        // The file still holds 1 while memory held the odd value, so showing and applying it did
        // not save it.
        EXPECT_EQ(platform::SaveFile::Load<float>("bgmVolume", -1), 1.0f) << "nothing is written until the player moves the slider";
    }
}

// Drags through three positions and counts the reports with a listener of its own next to the
// manager's.
TEST_F(OptionManagerTest, DraggingASliderSavesEachChangeOnceAndItsRefreshCallsNothing) {
    Open(Setting::Select);
    engine::Slider* slider = m->SESlider.get();
    int changes = 0;
    slider->onValueChanged.Add([&changes](float) { ++changes; });
    auto corners = slider->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // The corners are in world units, 100 canvas pixels each. The middle height is (low + high) /
    // 2 x 100, hence the factor 50.
    const float left = corners[0].x * 100, right = corners[2].x * 100, y = (corners[0].y + corners[2].y) * 50;
    auto at = [&](float fraction) { return ToScreen({left + (right - left) * fraction, y}); };
    h->TouchDown(at(0.25f));
    h->Step();
    h->TouchMove(at(0.5f));
    h->Step();
    // 0.804 is no whole percent, so the handler sets the slider back to 0.8. If that refresh
    // reported a change, the count would be 4.
    h->TouchMove(at(0.804f));
    h->Step();
    // Lifted at the last position, so the release adds no change.
    h->TouchUp(at(0.804f));
    h->Step();
    EXPECT_EQ(changes, 3);  // one per finger change: refreshing the slider does not report back
    EXPECT_NEAR(SaveDataManager::seVolume, 0.8f, 1e-6f);
    EXPECT_NEAR(slider->value(), 0.8f, 1e-6f);
    EXPECT_EQ(m->seVolumeText->text, "80%");
}

// Center is the position shown at the start, so those cases expect no write, no sound and no board
// move.
TEST_F(OptionManagerTest, ChoosingTheShownPositionDoesNothingANewOneIsSavedAndMovesTheBoard) {
    struct Case {
        Setting setting;
        const char* button;
        Pos pos;
        bool change;
    };
    const Case cases[] = {
        {Setting::Game, "PazzleCenter", Pos::Center, false},  {Setting::Game, "PazzleLeft", Pos::Left, true},
        {Setting::Game, "PazzleRight", Pos::Right, true},     {Setting::Select, "PazzleCenter", Pos::Center, false},
        {Setting::Select, "PazzleRight", Pos::Right, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Restart();
        // Stage 1-1 is cleared so that the battle's options button opens the popup; on the map it
        // makes no difference here.
        Open(c.setting, [] { SaveDataManager::SaveToClearStage(1, 1, Constants::ClearStat::Clear); });
        // The file holds another value than memory, so a write shows.
        ASSERT_TRUE(platform::SaveFile::Save<uint8_t>("pazzlePos", 99));
        TapObject(Part(c.button));
        EXPECT_EQ(m->currentPos, c.pos);
        EXPECT_EQ(platform::SaveFile::Load<uint8_t>("pazzlePos", 0), c.change ? static_cast<uint8_t>(c.pos) : 99);
        EXPECT_EQ(Plays("button_enter"), c.change ? 1 : 0);
        // The board is moved only in battle; on the map the new position is just saved.
        EXPECT_EQ(gFixture.boardMoves, c.change && c.setting == Setting::Game ? 1 : 0);
        EXPECT_EQ(Lit(m->pazzleLeft), c.pos == Pos::Left);
        EXPECT_EQ(Lit(m->pazzleCenter), c.pos == Pos::Center);
        EXPECT_EQ(Lit(m->pazzleRight), c.pos == Pos::Right);
    }
}

TEST_F(OptionManagerTest, AnUnknownSavedPositionLightsNothingUntilThePlayerChooses) {
    Open(Setting::Game, [] {
        // Set in memory before the start; 7 is none of the three positions.
        SaveDataManager::pazzlePos = 7;
        SaveDataManager::SaveToClearStage(1, 1, Constants::ClearStat::Clear);
    });
    EXPECT_FALSE(Lit(m->pazzleLeft));
    EXPECT_FALSE(Lit(m->pazzleCenter));
    EXPECT_FALSE(Lit(m->pazzleRight));
    // Opening the popup does not correct the stored value; it stays until the player presses a
    // position.
    EXPECT_EQ(SaveDataManager::pazzlePos, 7);
    EXPECT_EQ(gFixture.boardMoves, 0);
    TapObject(Part("PazzleCenter"));
    EXPECT_TRUE(Lit(m->pazzleCenter));
    // Center is stored as 0. It counts as a new choice here because 7 was the current value, so
    // the board moves once.
    EXPECT_EQ(SaveDataManager::pazzlePos, 0);
    EXPECT_EQ(gFixture.boardMoves, 1);
}

TEST_F(OptionManagerTest, WithoutABoardLinkedTheNewPositionIsSavedAndLogged) {
    // The last two arguments open the popup but leave the board unlinked.
    Open(Setting::Game, [] { SaveDataManager::SaveToClearStage(1, 1, Constants::ClearStat::Clear); }, true, false);
    ASSERT_FALSE(m->gameMain);
    TapObject(Part("PazzleLeft"));
    // Left is stored as 1, and the save must happen even though no board can be moved.
    EXPECT_EQ(SaveDataManager::pazzlePos, 1);
    EXPECT_TRUE(h->HasLog(engine::LogLevel::Warning, "no merge board linked"));
}

TEST_F(OptionManagerTest, StorySkipAndVibrationSwitchesAreSavedAndShown) {
    Open(Setting::Select, [] {
        SaveDataManager::SaveToIsStorySkip(true);
        SaveDataManager::SaveToisVibrate(false);
    });
    EXPECT_TRUE(Lit(m->storySkipOn));
    EXPECT_FALSE(Lit(m->storySkipOff));
    EXPECT_FALSE(Lit(m->vibSkipOn));
    EXPECT_TRUE(Lit(m->vibSkipOff));
    // Each step presses one switch and checks both, so a press that disturbed the other setting
    // would show. The four steps lead back to the starting state of skip on and vibration off.
    const struct {
        const char* button;
        bool skip, vibrate;
    } steps[] = {{"StorySkipOff", false, false}, {"VibOn", false, true}, {"StorySkipOn", true, true}, {"VibOff", true, false}};
    int sounds = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        TapObject(Part(s.button));
        // The default is the opposite of the expected value, so a missing key cannot pass as a
        // saved one.
        EXPECT_EQ(platform::SaveFile::Load<bool>("IsStorySkip", !s.skip), s.skip);
        EXPECT_EQ(platform::SaveFile::Load<bool>("isCanVibrate", !s.vibrate), s.vibrate);
        EXPECT_EQ(Lit(m->storySkipOn), s.skip);
        EXPECT_EQ(Lit(m->storySkipOff), !s.skip);
        EXPECT_EQ(Lit(m->vibSkipOn), s.vibrate);
        EXPECT_EQ(Lit(m->vibSkipOff), !s.vibrate);
        // The count runs on over all steps: exactly one sound a press.
        EXPECT_EQ(Plays("button_enter"), ++sounds);
    }
}

// The battle's popup has no story skip buttons at all, so code that refreshes the switches must
// cope without them there.
TEST_F(OptionManagerTest, InBattleTheStorySkipIsAbsentAndTheVibrationStillWorks) {
    Open(Setting::Game, [] { SaveDataManager::SaveToClearStage(1, 1, Constants::ClearStat::Clear); });
    EXPECT_EQ(Part("StorySkipOn"), nullptr);
    TapObject(Part("VibOff"));
    EXPECT_FALSE(SaveDataManager::LoadToisVibrate());
    EXPECT_TRUE(Lit(m->vibSkipOff));
}

TEST_F(OptionManagerTest, TheBattlesBackButtonLeavesByBattleModeAlwaysWithAnInterstitial) {
    struct Case {
        bool challenge;
        const char* scene;
        const char* picture;
    };
    for (const Case& c : {Case{false, "Select", "OptionToMap"}, Case{true, "Challenge", "OptionToChallenge"}}) {
        SCOPED_TRACE(c.scene);
        Restart();
        Open(Setting::Game, [&] {
            SaveDataManager::SaveToClearStage(1, 1, Constants::ClearStat::Clear);
            // Set before the start, since the picture on the back button has to match the battle
            // mode by the time it is checked.
            if (c.challenge) Main::SetChallengeBattle();
        });
        EXPECT_EQ(m->toMapPic->sprite->name, c.picture);
        TapObject(gFixture.parts.backButton->gameObject());
        // The press hands the target scene to the fade, so the test reads the name there without
        // waiting for the scene to change.
        EXPECT_EQ(Fade()->GetSceneName(), c.scene);
        EXPECT_TRUE(Fade()->isStartAd);
        EXPECT_EQ(Plays("button_enter"), 1);
    }
}

TEST_F(OptionManagerTest, TheBattlesOptionsButtonDoesNothingBeforeStageOneOneIsCleared) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared" : "not cleared");
        Restart();
        // Opened with `open` false, because the options button is itself what is being tested and
        // does not work in the first case.
        Open(Setting::Game, [&] {
            if (cleared) SaveDataManager::SaveToClearStage(1, 1, Constants::ClearStat::Clear);
        }, false);
        auto* image = gFixture.optionButton->gameObject()->GetComponent<engine::Image>();
        // Before the clear the button takes no touches and is tinted half grey; after it, both are
        // back to normal.
        EXPECT_EQ(image->raycastTarget, cleared);
        EXPECT_EQ(image->color, cleared ? engine::Color::white() : engine::Color(0.5f, 0.5f, 0.5f, 1));
        TapObject(gFixture.optionButton->gameObject());
        EXPECT_EQ(gFixture.parts.popup->gameObject()->activeSelf(), cleared);
    }
}

// docs/options.png: the popup fully open on the map.
TEST_F(OptionManagerTest, ScreenshotOfTheOpenPopup) {
    // Two different volumes, set before the start, so the picture shows the sliders apart at 80%
    // and 65%.
    Open(Setting::Select, [] {
        SaveDataManager::bgmVolume = 0.8f;
        SaveDataManager::seVolume = 0.65f;
    });
    Screenshot("QP_OPTIONS_PNG", "options.png");
}

}  // namespace
