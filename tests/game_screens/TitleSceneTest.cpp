// The title scene as the game builds it, played with touches.
#include <functional>

#include "ScreensTest.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/framework/GameConsts.h"
#include "game/screens/title/CloudMove.h"
#include "game/screens/title/TitleScene.h"
#include "platform/android/FakeUtilsPlugin.h"

namespace {

using ST = Constants::SkillType;
using TNo = TutorialManager::TutorialNo;

// Well above the row of small buttons at y -590, so a tap here reaches the start button and none
// of them.
const engine::Vector2 kAnywhere{0, 300};       // the start button covers the screen
const engine::Vector2 kCredit{-240, -590};
const engine::Vector2 kPrivacy{0, -590};
const engine::Vector2 kCadpa{240, -590};

// Each test opens the title itself, so that it can prepare the save first. The title pointer is
// null until Open has run, and after a Restart Open must be called again before it is used.
class TitleSceneTest : public ScreensTest {
protected:
    // Boots the title; `beforeStart` runs once the saved state is loaded and before the scene starts.
    void Open(const std::function<void()>& beforeStart = {}) {
        h->Boot("Title");
        if (beforeStart) beforeStart();
        h->Step();
        title = engine::FindObjectOfType<TitleScene>();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(title, nullptr);
        // Drops what the scene played while starting, the title music included, so that later
        // counts hold only the sounds of the test's own actions.
        Audio().ClearEvents();
    }
    // Start sounds (the start shares its clip with the popups' opening).
    static int StartSounds() { return Plays("button_enter"); }

    TitleScene* title = nullptr;
};

TEST_F(TitleSceneTest, TheStartTapIsTakenOnlyAfterThreeSecondsOnlyOnceAndNotWhileAFadeRuns) {
    struct Case {
        const char* what;
        double waitSeconds;
        bool fadeFirst;  // another scene change is under way when the player taps
        int taps;
        bool started;
    };
    const Case cases[] = {
        {"a tap in the first 3 s", 2.8, false, 1, false},
        {"a tap after 3 s", 3.1, false, 1, true},
        {"a second tap", 3.1, false, 2, true},
        {"a tap during a fade", 3.1, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();  // each case on a fresh start of the game
        Open();
        // Open has already run one step, so one thirtieth of a second is taken off to make the
        // total wait match the case.
        h->StepSeconds(c.waitSeconds - 1.0 / 30);
        // Puts another scene change under way before the tap. The tap must neither start the game
        // nor replace the target, so the scene name stays "Challenge".
        if (c.fadeFirst) Fade()->LoadScene(Constants::SCENE::CHALLENGE, -1, false);
        Audio().ClearEvents();
        for (int i = 0; i < c.taps; ++i) Tap(kAnywhere);
        EXPECT_EQ(title->isGameStart, c.started);
        // Two taps still give one sound, which shows that the second was ignored and did not
        // merely repeat the same request.
        EXPECT_EQ(StartSounds(), c.started ? 1 : 0);
        EXPECT_EQ(Fade()->GetSceneName(), c.fadeFirst ? "Challenge" : (c.started ? "Story" : ""));
    }
}

// The save is given stage 3-2 and a challenge battle beforehand, so the start has something to
// overwrite. Without the prologue it must go back to 1-1; with the prologue seen it keeps 3-2. In
// both cases the battle mode returns to normal.
TEST_F(TitleSceneTest, AFreshSaveStartsTheOpeningStoryOfStageOneOneLaterTheMap) {
    struct Case {
        bool prologueSeen;
        const char* scene;
        uint8_t area, stage;
    };
    for (const Case& c : {Case{false, "Story", 1, 1}, Case{true, "Select", 3, 2}}) {
        SCOPED_TRACE(c.scene);
        Restart();
        Open([&] {
            if (c.prologueSeen) SaveDataManager::SetTutorialEnd(TNo::Prologue);
            Main::NextStageSet(3, 2);
            Main::SetChallengeBattle();
        });
        h->StepSeconds(3.1);
        Tap(kAnywhere);
        EXPECT_TRUE(Main::isNormalBattle());
        EXPECT_EQ(Main::currentArea, c.area);
        EXPECT_EQ(Main::currentStage, c.stage);
        EXPECT_EQ(Fade()->GetSceneName(), c.scene);
        EXPECT_FALSE(Fade()->isStartAd);
    }
}

TEST_F(TitleSceneTest, ExactlyThePartyMembersWhoJoinedAreShownWalking) {
    const struct {
        ST skill;
        const char* object;
        const char* walk;
    } members[] = {{ST::Brave, "brave", "yusya_walk"},
                   {ST::Wizard, "wizard", "magic_walk"},
                   {ST::Healer, "healer", "healer_walk"},
                   {ST::Fighter, "fighter", "fighter_walk2"}};
    // The masks 0 to 15 cover every combination of the four members, bit i standing for
    // members[i]. Mask 5, for example, is Brave and Healer, with the wizard and the fighter
    // hidden.
    for (int joined = 0; joined < 16; ++joined) {
        SCOPED_TRACE("joined mask " + std::to_string(joined));
        Restart();
        Open([&] {
            // The members are saved before the scene's first step, so the scene finds them when it
            // starts.
            for (int i = 0; i < 4; ++i)
                if (joined & (1 << i)) SaveDataManager::SaveJoinBraveParty(members[i].skill);
        });
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* figure = Named(members[i].object);
            // The object must exist even for a member who has not joined: it is switched off, not
            // left out.
            ASSERT_NE(figure, nullptr);
            bool shown = (joined & (1 << i)) != 0;
            EXPECT_EQ(figure->activeSelf(), shown) << members[i].object;
            if (!shown) continue;
            auto* player = engine::SpriteAnimationPlayer::Find(figure);
            ASSERT_NE(player->CurrentClip(), nullptr);
            EXPECT_EQ(player->CurrentClip()->name, members[i].walk);
            EXPECT_TRUE(player->IsPlaying());
        }
    }
}

TEST_F(TitleSceneTest, CloudsDriftLeftInsideTheirRangeAndComeBackAtTheRight) {
    Open();
    auto clouds = engine::FindObjectsOfType<CloudMove>();
    ASSERT_FALSE(clouds.empty());
    for (CloudMove* c : clouds) {
        engine::Vector3 p = c->transform()->localPosition;
        EXPECT_GE(p.x, -577);
        EXPECT_LE(p.x, 567);
        EXPECT_GE(p.y, 241);
        EXPECT_LE(p.y, 540);
        // Measured against the cloud's own base scale, so the limits hold whatever size the cloud
        // was built with.
        float factor = c->transform()->localScale.x / c->baseScale.x;
        EXPECT_GE(factor, 0.5f);
        EXPECT_LE(factor, 1.5f);
        EXPECT_GE(c->currentSpeed, 0.2f);
        EXPECT_LE(c->currentSpeed, 0.8f);
    }
    CloudMove* cloud = clouds.front();
    float speed = cloud->currentSpeed;
    float x = cloud->transform()->localPosition.x;
    h->Step();
    // The speed is a distance per step, not per second: a cloud at 0.5 moves 0.5 to the left in
    // one step.
    EXPECT_FLOAT_EQ(cloud->transform()->localPosition.x, x - speed);

    // Every cloud passes the left end within a minute at the slowest speed, so each comes back.
    std::vector<int> returns(clouds.size(), 0);
    std::vector<float> lastX(clouds.size());
    for (size_t i = 0; i < clouds.size(); ++i) lastX[i] = clouds[i]->transform()->localPosition.x;
    for (int step = 0; step < 30 * 60 * 2; ++step) {
        h->StepFixedOnly(1);
        for (size_t i = 0; i < clouds.size(); ++i) {
            engine::Transform* t = clouds[i]->transform();
            ASSERT_GE(t->localPosition.y, 241);
            ASSERT_LE(t->localPosition.y, 540);
            ASSERT_GE(t->localPosition.x, -577);
            // A returning cloud may be placed further right than at the start, up to 567 + 119 =
            // 686, so this limit is wider than the one checked after opening.
            ASSERT_LE(t->localPosition.x, 567 + 119);
            // Drifting only lowers x, so a larger x than in the step before can only mean that the
            // cloud was put back at the right. It then gets a new size, from the narrower range
            // 0.6 to 1.0, and a new speed.
            if (t->localPosition.x > lastX[i]) {
                ++returns[i];
                EXPECT_GE(t->localPosition.x, 567);
                float factor = t->localScale.x / clouds[i]->baseScale.x;
                EXPECT_GE(factor, 0.6f);
                EXPECT_LE(factor, 1.0f);
                EXPECT_GE(clouds[i]->currentSpeed, 0.2f);
                EXPECT_LE(clouds[i]->currentSpeed, 0.8f);
            }
            lastX[i] = t->localPosition.x;
        }
    }
    for (size_t i = 0; i < clouds.size(); ++i) EXPECT_GE(returns[i], 1) << "cloud " << i;
}

TEST_F(TitleSceneTest, CreditsPrivacyPageAndAgeRatingWorkAtOnceAndTheCreditsHoldTheStart) {
    auto utils = platform::FakeUtilsPlugin::Install();
    Open();
    PopupAnimation* credits = title->creditPop.get();
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(credits->gameObject()->activeSelf());

    Tap(kCredit);
    EXPECT_TRUE(credits->gameObject()->activeSelf());
    EXPECT_EQ(Plays("button_enter"), 1);
    h->StepSeconds(0.3);
    EXPECT_TRUE(credits->OpenComp());

    // With the credits open a tap beside them starts nothing, even once the start is allowed.
    h->StepSeconds(3);
    // More than 3.3 s have passed, so the waiting time no longer blocks the start; only the open
    // credits do.
    Tap(kAnywhere);
    EXPECT_FALSE(title->isGameStart);
    // The search is limited to the credits popup, so a button of the same name elsewhere cannot be
    // hit.
    TapObject(Named("Close", credits->gameObject()));
    EXPECT_EQ(Plays("button_cancel"), 1);
    h->StepSeconds(0.3);
    EXPECT_FALSE(credits->gameObject()->activeSelf());
    EXPECT_TRUE(credits->isNonActive());

    Restart();
    // The restart begins the game anew, so the fake is installed again, before the scene opens.
    utils = platform::FakeUtilsPlugin::Install();
    Open();
    Tap(kPrivacy);
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], GameConsts::GAME_PP_URL());
    EXPECT_EQ(Plays("button_enter"), 1);
    Tap(kCadpa);
    auto commands = utils->CallsOf("broadcastCommand");
    ASSERT_EQ(commands.size(), 1u);
    // std::get throws on another type, so this checks that the argument is a 32-bit integer as
    // well as its value.
    EXPECT_EQ(std::get<int32_t>(commands[0].args.at(1)), 1001);
    EXPECT_EQ(std::get<std::string>(commands[0].args.at(2)), "");
    EXPECT_EQ(Plays("button_enter"), 1);  // the age rating makes no sound
    // Both buttons worked while this was still false, so neither waits for the delay that holds
    // back the start.
    EXPECT_FALSE(title->isCanPush);
}

TEST_F(TitleSceneTest, AFailingAgeRatingCommandIsLoggedAndTheTitleGoesOn) {
    auto utils = platform::FakeUtilsPlugin::Install();
    // Set before the scene opens, so every call to the plugin fails from the beginning. The
    // failure must end in a log line and leave the start working as usual.
    utils->failAll = true;
    Open();
    Tap(kCadpa);
    EXPECT_TRUE(h->HasLog(engine::LogLevel::Error, "age-rating notice cannot be opened"));
    h->StepSeconds(3.1);
    Tap(kAnywhere);
    EXPECT_TRUE(title->isGameStart);
    EXPECT_EQ(Fade()->GetSceneName(), "Story");
}

// Boots the scene directly instead of through Open, which would clear the music's play event
// before it could be counted.
TEST_F(TitleSceneTest, TheVersionTextIsHiddenAndTheTitleMusicPlays) {
    h->Boot("Title");
    h->Step();
    auto* t = engine::FindObjectOfType<TitleScene>();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->versionText->gameObject()->activeSelf());
    EXPECT_EQ(Plays("Title"), 1);
}

// docs/title_credits.png: the credits open over the title.
TEST_F(TitleSceneTest, ScreenshotOfTheCredits) {
    Open();
    Tap(kCredit);
    // The popup is fully open after 0.3 s, so the picture does not catch it in mid-animation.
    h->StepSeconds(0.5);
    Screenshot("QP_TITLE_CREDITS_PNG", "title_credits.png");
}

}  // namespace
