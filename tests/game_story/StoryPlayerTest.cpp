/*
 * Plays whole stories through StoryMain, from the first talk to the scene that follows, using taps
 * and steps as a player would. Play boots the scene, sets area, stage and script, and steps one
 * frame, so talk 0 has already run when it returns. From there storyCnt moves on by a tap, by the
 * one automatic advance or by the end of a black-out, and passing the last talk or skipping saves
 * the story as watched and asks for the next scene. The tests read that request from the fade
 * manager, since the scene itself changes some steps later.
 */
#include "StoryTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/ui/Button.h"
#include "game/common/figures/CharacterIcon.h"

using CID = Constants::CharacterID;
using Flg = Constants::StoryFlg;
using Stat = StoryMain::StoryStat;

namespace {

const std::string kThreeTalks = StoryTest::Script({
    R"("TalkNo":0,"Talk":"ひとつめ","TalkChara":769)",
    R"("TalkNo":1,"Talk":"ふたつめ","TalkChara":769)",
    R"("TalkNo":2,"Talk":"みっつめ","TalkChara":769)",
});

}  // namespace

class StoryPlayerTest : public StoryTest {};

TEST_F(StoryPlayerTest, TalkOneRunsByItselfAfterEightTenthsOfASecond) {
    Play(1, 1, kThreeTalks);
    EXPECT_EQ(story->storyCnt, 0);
    // This is the index of the last talk, not the number of talks: three talks give 2.
    EXPECT_EQ(story->storyCntMax, 2);
    EXPECT_EQ(story->fukidashiM->talks.size(), 1u);
    // Starts at 1 because Play has already stepped a frame. The limit of 60 keeps the loop finite
    // if the advance never comes.
    int frames = 1;
    while (story->storyCnt == 0 && frames < 60) {
        h.Step();
        ++frames;
    }
    // 0.8 s is 24 fixed steps; the float sum may need one more.
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 25);
    EXPECT_EQ(story->storyCnt, 1);
    EXPECT_EQ(story->fukidashiM->talks.size(), 2u);
    h.StepSeconds(2);
    EXPECT_EQ(story->storyCnt, 1) << "the automatic advance happens once";
}

TEST_F(StoryPlayerTest, ATapBeforeTheAutomaticAdvanceRunsTalkOneAndCancelsIt) {
    Play(1, 1, kThreeTalks);
    // Three steps are far short of the 24 that the automatic advance needs, so the change below
    // comes from the tap.
    h.Step(3);
    h.Tap(kNextButton);
    EXPECT_EQ(story->storyCnt, 1);
    EXPECT_FALSE(story->isFirstLoad);
    // Waits well past 0.8 s: an advance that was still pending would move the story to talk 2
    // here.
    h.StepSeconds(2);
    EXPECT_EQ(story->storyCnt, 1);
    h.Tap(kNextButton);
    EXPECT_EQ(story->storyCnt, 2);
}

TEST_F(StoryPlayerTest, AScriptOfTalkZeroAloneEndsOnTheFirstStep) {
    Play(1, 1, Script({R"("TalkNo":0,"Talk":"これだけ","TalkChara":769)"}));
    // No step is needed here: the last index is 0, so the frame stepped inside Play both starts
    // and ends the story.
    EXPECT_EQ(Requested(), "Game");
    EXPECT_TRUE(story->isScreenChanging);
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(1, 1), Flg::Watched);
}

TEST_F(StoryPlayerTest, TheEndOfABlackOutAdvancesOnce) {
    Play(1, 1, Script({R"("TalkNo":0,"ScreenEffect":1,"ScreenEffectTime":0.5)",
                       R"("TalkNo":1,"ScreenEffect":2,"ScreenEffectTime":0.5)", R"("TalkNo":2)", R"("TalkNo":3)"}));
    h.Step(10);
    EXPECT_EQ(story->storyCnt, 0);
    // The black-out of 0.5 s is about 15 steps, so it ends between the two checks. Only 21 frames
    // have passed by then, fewer than the 24 of the automatic advance, so the black-out caused the
    // change.
    h.Step(10);
    EXPECT_EQ(story->storyCnt, 1);
    // Long enough for the release of talk 1 and for an automatic advance; neither may move the
    // story on.
    h.StepSeconds(2);
    EXPECT_EQ(story->storyCnt, 1);
    EXPECT_FALSE(story->screenEffect->renderer->enabled()) << "the release ends with the cover off";
}

// Where each story goes on to.
struct RouteCase {
    // Stages 1, 3 and 5 lead into stories 1, 2 and 3. Stage 5 with afterClear set is story 4
    // instead, so area and stage alone do not identify a story.
    int area, stage;
    bool afterClear;
    const char* scene;
    uint8_t storyNo;
};

class StoryRouteTest : public StoryTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(StoryRouteTest, StoriesOneToThreeGoToTheBattleAndStoryFourToTheMap) {
    const RouteCase& c = GetParam();
    Play(c.area, c.stage, Script({R"("TalkNo":0)"}), c.afterClear);
    EXPECT_EQ(story->currentStoryNo, c.storyNo);
    EXPECT_EQ(Requested(), c.scene);
    // The mark that Play set for a cleared stage is used up by this visit; left on, it would turn
    // the next story into story 4.
    EXPECT_FALSE(Main::isClearStoryStart);
    // The request comes first and the scene changes after the fade, so up to 40 steps are allowed
    // for it.
    EXPECT_TRUE(h.StepUntil([&] { return engine::SceneManager::GetActiveScene().name == c.scene; }, 40));
}

INSTANTIATE_TEST_SUITE_P(Routes, StoryRouteTest,
                         ::testing::Values(RouteCase{1, 1, false, "Game", 1}, RouteCase{3, 3, false, "Game", 2},
                                           RouteCase{5, 5, false, "Game", 3}, RouteCase{1, 5, true, "Select", 4},
                                           RouteCase{7, 5, true, "Select", 4}));

TEST_F(StoryPlayerTest, TheLastStoryPlaysTheEndingAndReturnsToTheTitleOnATapAfterFiveSeconds) {
    Play(8, 5,
         Script({R"("TalkNo":0,"Talk":"おわり","TalkChara":769)", R"("TalkNo":1,"ScreenEffect":1,"ScreenEffectTime":0.5)"}),
         true);
    // The ending is already chosen in the first frame, before the last talk, and the skip button
    // is hidden on the strength of it.
    EXPECT_EQ(story->setSceneCheck, Constants::SCENE::END);
    EXPECT_FALSE(story->skipButton->gameObject()->activeSelf()) << "no skip before the ending";
    h.Tap(kNextButton);
    h.Step();
    EXPECT_EQ(story->currentStat, Stat::EndingBlackOutRelease);
    // Progress is stored by area and story number, so stage 5 after its clear is read as story 4.
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(8, 4), Flg::Watched);
    EXPECT_TRUE(h.StepUntil([&] { return story->currentStat == Stat::EndingWait; }, 30));
    EXPECT_FALSE(story->nextButton->gameObject()->activeSelf());
    ASSERT_TRUE(story->endingObj);
    EXPECT_EQ(SaveDataManager::LoadCharacterCnt(CID::Special, 0), 1);
    EXPECT_TRUE(story->screenEffect->IsFading()) << "the cover is released over one second";

    // The main part (150 frames) ends, then 150 more steps pass before a tap counts.
    EXPECT_TRUE(h.StepUntil([&] { return story->endingObj->isAnimEnd; }, 200));
    EXPECT_TRUE(story->endingObj->loopMeshRender->visible);
    EXPECT_FALSE(story->endingObj->mainMeshRender->visible);
    // Stays just under the 150 steps of waiting, so that the next tap comes too early and has to
    // be ignored.
    h.Step(140);
    h.Tap({375, 667});
    EXPECT_EQ(Requested(), "") << "a tap before the wait ends does nothing";
    EXPECT_TRUE(h.StepUntil([&] { return story->currentStat == Stat::EndingTapToEnd; }, 20));
    h.Tap({375, 667});
    EXPECT_EQ(story->currentStat, Stat::EndingToTitle);
    EXPECT_EQ(Requested(), "Title");
    EXPECT_TRUE(h.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Title"; }, 40));
}

TEST_F(StoryPlayerTest, SkipEndsTheStoryAsWatchedAndASecondSkipIsIgnored) {
    Play(2, 3, kThreeTalks);
    // Stage 3 is story 2, hence the 2 in the lookup. The story is marked as being watched on
    // entry, before anything is tapped.
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(2, 2), Flg::Watching);
    h.Tap(kSkipButton);
    h.Step();
    EXPECT_EQ(Requested(), "Game");
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(2, 2), Flg::Watched);
    // The skip is a request that the next step takes and resets, so a false value here means that
    // it was handled.
    EXPECT_FALSE(story->isSkip);
    story->OnStorySkip();
    EXPECT_FALSE(story->isSkip) << "the scene change was already asked";
    // The story keeps running while the screen fades: a tap still advances a talk.
    h.Tap(kNextButton);
    EXPECT_EQ(story->storyCnt, 1);
}

TEST_F(StoryPlayerTest, WatchFlagsGoFromNoWatchToWatchingToWatchedAndWatchedStays) {
    Play(3, 1, kThreeTalks);
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(3, 1), Flg::Watching);
    story->OnStorySkip();
    h.Step();
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(3, 1), Flg::Watched);
    // The next visit starts from the saved Watched.
    engine::Engine::Reset();
    SaveDataManager::ResetForTests();
    // Entering a story for the first time marks it as Watching; on this visit that must not
    // overwrite the stronger Watched.
    Play(3, 1, kThreeTalks);
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(3, 1), Flg::Watched);
}

TEST_F(StoryPlayerTest, EnteringTheStoryOfStageOneFiveUnlocksTheGolemEvenWhenSkippedAtOnce) {
    Play(1, 5, kThreeTalks);
    // Nothing beyond talk 0 has run, so the unlock cannot depend on how far the story was read.
    story->OnStorySkip();
    h.Step();
    EXPECT_EQ(SaveDataManager::MargeLv(CID::Golem), 1);
    EXPECT_EQ(Requested(), "Game");
}

TEST_F(StoryPlayerTest, TheElfIsCountedAsMetAtStageTwoOneOnly) {
    Play(2, 3, kThreeTalks);
    // The zero is checked before the second visit, so the count of 1 below must come from stage
    // 2-1.
    EXPECT_EQ(SaveDataManager::LoadCharacterCnt(CID::Elf, 0), 0);
    engine::Engine::Reset();
    Play(2, 1, kThreeTalks);
    EXPECT_EQ(SaveDataManager::LoadCharacterCnt(CID::Elf, 0), 1);
}

// Bad input at run time: the story ends at once and goes on, and the recipe still unlocks.
TEST_F(StoryPlayerTest, AnUnreadableScriptPlaysAsAnEmptyStory) {
    // One text where a number belongs makes the whole script fail, not just its action. The story
    // is then empty and is over by the time Play returns.
    Play(3, 1, "{\"inputData\": [ {\"TalkNo\": \"one\"} ]}");
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "\"Story/Story3-1\" cannot be read"));
    EXPECT_EQ(Requested(), "Game");
    EXPECT_EQ(SaveDataManager::MargeLv(CID::Witch), 1);
}

TEST_F(StoryPlayerTest, UnknownCuesPlayNothingWithAWarningAndAnUnknownSpeakerShowsTheDemonLord) {
    auto& audio = *engine::AudioSystem::null();
    Play(1, 1,
         Script({R"("TalkNo":0,"Talk":"だれ？","TalkChara":4000,"BGMName":"Relax","SEName":"boom")",
                 R"("TalkNo":1,"SEName":"pop")"}));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "\"Relax\" is no story music"));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "\"boom\" is no story sound"));
    const auto played = audio.PlayedClips();
    // The failed cues must not take the talk down with them: its own sound still plays, once.
    EXPECT_EQ(std::count(played.begin(), played.end(), "story_talk"), 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), "relax"), 0);
    TalkSet* talk = story->fukidashiM->talks.at(0).get();
    // A talk shows its icon on one side, so the side that is set is used.
    CharacterIcon* icon = talk->iconRight ? talk->iconRight.get() : talk->iconLeft.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetSpRenderer()->sprite, icon->MaouNormal);
    h.Tap(kNextButton);
    // The list is fetched again because the earlier one is a copy made before the tap.
    const auto after = audio.PlayedClips();
    EXPECT_EQ(std::count(after.begin(), after.end(), "pop"), 1);
}

// The prologue as a player sees it: next-button taps alone take it to the first battle.
TEST_F(StoryPlayerTest, TheShippedProloguePlaysToTheFirstBattleByNextTapsAlone) {
    Play(1, 1);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
    EXPECT_GT(story->storyCntMax, 3);
    int taps = 0;
    // The limit of 40 ends the loop if a talk stops responding, and the check of the request after
    // it then fails.
    while (Requested().empty() && taps < 40) {
        h.Tap(kNextButton);
        h.Step(10);
        ++taps;
    }
    EXPECT_EQ(Requested(), "Game");
    EXPECT_EQ(story->storyCnt, story->storyCntMax);
    EXPECT_EQ(SaveDataManager::LoadToStoryCheck(1, 1), Flg::Watched);
    // One tap for each talk after the first and one to leave the last are enough. Fewer may do,
    // since some talks can advance without a tap.
    EXPECT_LE(taps, story->storyCntMax + 1);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Warning), 0);
}

TEST_F(StoryPlayerTest, TheSpecialBlackOutTakesTheNextButtonAndBannerAwayAndTheStoryEndsByItself) {
    Play(1, 1,
         Script({R"("TalkNo":0,"Talk":"いくぞ","TalkChara":769)", R"("TalkNo":1,"ScreenEffect":5,"ScreenEffectTime":0.5)",
                 R"("TalkNo":2,"ScreenEffect":2,"ScreenEffectTime":0.5)"}));
    h.Tap(kNextButton);
    EXPECT_EQ(story->storyCnt, 1);
    // The button stops taking taps as soon as the black-out starts, but its picture stays until
    // the fade has finished, so the two are checked separately.
    EXPECT_FALSE(story->nextButton->enabled());
    EXPECT_FALSE(story->bonusBanner->enabled());
    h.Tap(kNextButton);
    EXPECT_EQ(story->storyCnt, 1) << "the button takes no taps any more";
    EXPECT_TRUE(h.StepUntil([&] { return !story->nextButtonImage->enabled(); }, 30));
    EXPECT_FLOAT_EQ(story->nextButtonImage->color.a, 0);
    h.Step();
    EXPECT_EQ(story->storyCnt, 2) << "the end of the black-out advances to the last talk";
    // The scene is asked for one step after the last talk begins; its release of 0.5 s is not
    // waited for.
    h.Step();
    EXPECT_EQ(Requested(), "Game");
}

TEST_F(StoryPlayerTest, CameraPansBackgroundShiftsAndAreaBackgroundsFollowTheirActions) {
    Play(1, 1,
         Script({R"("TalkNo":0)", R"("TalkNo":1,"MoveCamera":3,"MoveCameraTime":0.5,"BGMove":2,"BGAriaNo":3)",
                 R"("TalkNo":2)"}));
    // The shift is measured from the background's own starting x, not from zero.
    const float start = story->bgStartPosX;
    EXPECT_EQ(story->TopBG->baseRenseder->sprite, story->TopBG->BG_Aria1);
    h.Tap(kNextButton);
    EXPECT_EQ(story->TopBG->baseRenseder->sprite, story->TopBG->BG_Aria3);
    EXPECT_EQ(story->BottomBG->baseRenseder->sprite, story->BottomBG->BG_Aria3);
    EXPECT_EQ(story->TalkHider->baseRenseder->sprite, story->TalkHider->BG_Aria3);
    // A shift of 2 moves the background by 2 * (onePoint - 1); with a gap of 0.7111 that is about
    // -0.5778, to the left.
    EXPECT_NEAR(story->TopBG->transform()->position().x, start + 2 * (story->storyCharaManager->onePoint - 1), 1e-5);
    h.StepSeconds(0.6);
    // Camera point 3 is two gaps from point 1, so the story object itself ends at about -1.4222,
    // 0.1 s after the pan of 0.5 s is over.
    EXPECT_NEAR(story->transform()->localPosition.x, -2 * story->storyCharaManager->onePoint, 1e-4);
}

TEST_F(StoryPlayerTest, ReachedFromAnotherSceneTheStoryFadesInAndTakesNoSkipUntilThen) {
    if (!engine::SceneManager::HasScene("StoryTestBefore")) engine::SceneManager::RegisterScene("StoryTestBefore", [] {});
    // Play boots the story directly, so the steps are written out here: a fade-in needs another
    // scene to come from.
    h.Boot("StoryTestBefore");
    Main::isStart = false;
    Main::currentArea = 2;
    Main::currentStage = 3;
    // Set before the scene is loaded, because the story reads its script as it starts.
    StoryData::isFileLoad = true;
    StoryData::loadText = kThreeTalks;
    h.LoadScene("Story");
    h.Step();
    story = engine::FindObjectOfType<StoryMain>();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(FadeManager::Instance()->GetisFading());
    story->OnStorySkip();
    // The skip is refused, not kept for later: after the fade it has to be asked for again.
    EXPECT_FALSE(story->isSkip);
    h.StepSeconds(1.2);
    EXPECT_FALSE(FadeManager::Instance()->GetisFading());
    story->OnStorySkip();
    // Still true because no step has passed since the call; the next one carries out the skip.
    EXPECT_TRUE(story->isSkip);
    h.Step();
    EXPECT_EQ(Requested(), "Game");
}
