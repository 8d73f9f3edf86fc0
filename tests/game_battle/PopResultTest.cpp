/*
 * Checks the popups that end a battle, won or lost: the video that pays the gain again, the story
 * after a fifth stage, the locked map button and the handover to the challenge result. SetUpPopups
 * brings the board to battle, puts a scripted video plug-in in place of the present ones and takes
 * both popups from the board. The tests then call the popups directly, so no battle has to be
 * fought to its end. Money, stage, story flags and battle mode are static state, which the tests
 * set or compare around each call.
 */
#include "BoardFixture.h"
#include "engine/core/GameObject.h"
#include "game/battle/popups/PopGameClear.h"
#include "game/battle/popups/PopGameOver.h"
#include "game/common/scene/FadeManager.h"
#include "game/framework/GameAdManager.h"
#include "game/framework/ZendriksAdMgr.h"
#include "game/framework/ZendriksAdPCStub.h"
#include "game/framework/ZendriksZDADSDKAndroid.h"

namespace {

// The video plug-in with a readiness and an outcome the test sets.
class ScriptedVideo : public ZendriksZDADSDKAndroid {
public:
    bool ready = true;
    bool succeed = true;
    int shows = 0;
    bool IsVideoAdAvaliable() override { return ready; }
    // The callback runs inside this call, so a test can check the money right after the press
    // without a step. Just one of the two is called, and an empty one is skipped.
    void ShowRewardAd(Callback success, Callback failure) override {
        ++shows;
        if (succeed) {
            if (success) success();
        } else if (failure) {
            failure();
        }
    }
};

}  // namespace

class PopResult : public BoardFixture {
protected:
    ScriptedVideo* video = nullptr;
    PopGameClear* clear = nullptr;
    PopGameOver* over = nullptr;
    void SetUpPopups() {
        BuildToBattle();
        engine::GameObject* ads = ZendriksAdMgr::Instance()->gameObject();
        for (auto* stub : ads->GetComponents<ZendriksAdPCStub>()) engine::Object::Destroy(stub);
        // ScriptedVideo derives from this plug-in class, so the old plug-ins are removed before it
        // is added; a later sweep by type could take it away too.
        for (auto* plugin : ads->GetComponents<ZendriksZDADSDKAndroid>()) engine::Object::Destroy(plugin);
        video = ads->AddComponent<ScriptedVideo>();
        GameAdManager::Instance()->Init();
        clear = board->popGameclear.get();
        over = board->popGameover.get();
    }
    // Without a fade manager there can be no scene change, so a missing instance counts as not
    // started.
    bool SceneChangeStarted() const { return FadeManager::Instance() && FadeManager::Instance()->isFading; }
};

TEST_F(PopResult, AVideoPaysTheGainOnceMoreAndASecondPressPaysNothing) {
    SetUpPopups();
    SaveDataManager::GotMagicPower(120);  // the battle's own gain, saved at its end
    // Taken after the battle's own 120 is saved, so the video must add exactly 120 more, while the
    // recorded gain becomes 120 + 120 = 240.
    const uint32_t before = SaveDataManager::CurrentMoney();
    clear->GenerateGameClear(120);
    EXPECT_EQ(clear->mpManagerGotMP->magicPowerText->text, "120");
    EXPECT_EQ(clear->mpManagerDoubleMP->magicPowerText->text, "240");
    EXPECT_EQ(clear->dougaButtonImage->sprite, clear->dougaButtonPic);
    clear->toVideo();
    EXPECT_EQ(SaveDataManager::CurrentMoney(), before + 120);
    EXPECT_EQ(Main::prevGotMP, 240u);
    clear->toVideo();
    clear->toVideo();
    // The show count proves that the extra presses never reached the plug-in; the money alone
    // would not tell.
    EXPECT_EQ(video->shows, 1);
    EXPECT_EQ(SaveDataManager::CurrentMoney(), before + 120);
}

TEST_F(PopResult, AFailedVideoLeavesThePopupAsItWasAndMayBeTriedAgain) {
    SetUpPopups();
    video->ready = false;
    clear->GenerateGameClear(120);
    EXPECT_EQ(clear->dougaButtonImage->sprite, clear->dougaButtonNGPic);
    const uint32_t before = SaveDataManager::CurrentMoney();
    // With no video ready the press must not be remembered, or the later tries in this test would
    // be refused.
    clear->toVideo();
    EXPECT_EQ(SaveDataManager::CurrentMoney(), before);
    EXPECT_FALSE(clear->isVideoPressed());
    // It becomes available while the popup is open: the button turns on within 10 steps.
    video->ready = true;
    h.Step(10);
    EXPECT_EQ(clear->dougaButtonImage->sprite, clear->dougaButtonPic);
    // Now the video is available but ends in failure, a different path from not being ready. It
    // too must pay nothing and leave the button usable.
    video->succeed = false;
    clear->toVideo();
    EXPECT_FALSE(clear->isVideoPressed());
    EXPECT_EQ(SaveDataManager::CurrentMoney(), before);
    video->succeed = true;
    clear->toVideo();
    EXPECT_EQ(SaveDataManager::CurrentMoney(), before + 120);
}

// A fifth stage: the story after it is shown unless it was seen and stories are skipped; a
// timed challenge ending while the stage is 5 never asks for it.
TEST_F(PopResult, FifthStageLeadsToItsStoryByTable) {
    struct Row {
        bool skip, seen;
        Main::BattleMode mode;
        bool nextStory;
    };
    SetUpPopups();
    // Only skip and seen together drop the story: skipping alone still shows an unseen one, and a
    // seen one is shown again while skipping is off. The last row has the same flags as the first
    // and differs only in the mode.
    for (Row r : {Row{false, false, Main::BattleMode::Normal, true}, Row{true, false, Main::BattleMode::Normal, true},
                  Row{false, true, Main::BattleMode::Normal, true}, Row{true, true, Main::BattleMode::Normal, false},
                  Row{false, false, Main::BattleMode::Challenge, false}}) {
        auto* pop = clear;
        // One popup serves every row, so its started flag is cleared to let it open again.
        pop->isGameclearStart = false;
        Main::NextStageSet(1, 5);
        SaveDataManager::isStorySkip = r.skip;
        const uint8_t story = Constants::StagenoToStoryno(5);
        SaveDataManager::SaveToStoryCheck(1, story, r.seen ? Constants::StoryFlg::Watched : Constants::StoryFlg::NoWatch);
        Main::currentBattleMode = r.mode;
        // The third row leaves this flag set; without the reset the fourth row, which expects
        // false, would read the old value.
        Main::ClearStoryStartReset();
        pop->GenerateGameClear(10);
        EXPECT_EQ(pop->isNextStory, r.nextStory) << r.skip << r.seen << static_cast<int>(r.mode);
        EXPECT_EQ(Main::isClearStoryStart, r.nextStory) << r.skip << r.seen << static_cast<int>(r.mode);
        Main::SetNormalBattle();
    }
}

TEST_F(PopResult, TheGameOverMapButtonIsLockedBeforeTheFirstStageIsCleared) {
    SetUpPopups();
    EXPECT_TRUE(over->isMapLocked());
    EXPECT_FALSE(over->toMapRaycast->raycastTarget);
    over->GenerateGameOver(35);
    over->toSelect();
    EXPECT_FALSE(SceneChangeStarted());
    EXPECT_TRUE(over->buttonCanvas->activeSelf());
    EXPECT_EQ(over->mpManagerGotMP->magicPowerText->text, "35");
    // Cleared: the next game over's map button works.
    SaveDataManager::SaveToClearStage(1, 1, Constants::ClearStat::Clear);
    // A new popup is made after the stage is saved as cleared, since the first one has already
    // been opened in its locked state.
    auto* again = engine::GameObject::Create("AnotherGameOver")->AddComponent<PopGameOver>();
    again->GenerateGameOver(1);
    EXPECT_FALSE(again->isMapLocked());
}

TEST_F(PopResult, AChallengeBattleHandsOverToTheChallengeResult) {
    SetUpPopups();
    Main::SetChallengeBattle();
    over->GenerateGameOver(5);
    EXPECT_FALSE(over->resultBoard->activeSelf());
    EXPECT_FALSE(over->buttonCanvas->activeSelf());
    clear->GenerateGameClear(5);
    EXPECT_FALSE(clear->buttonCanvas->activeSelf());
    // The flag is raised some time after the call, so the test steps until it is, for at most 300
    // steps.
    ASSERT_TRUE(h.StepUntil([this] { return clear->isChallengeResultOpen; }, 30 * 10));
    EXPECT_TRUE(clear->resultBoard->activeSelf());
    // The board takes the flag and opens the challenge result.
    int opened = 0;
    // A win adds 1 and a loss 100, so a total of exactly 1 means one call, and that it reported a
    // win. Two wins would give 2.
    board->popChallengeEnd = [&opened](int64_t, float, bool won) { opened += won ? 1 : 100; };
    // The state is set by hand because this battle was never won; the next step lets the board act
    // on the popup's flag.
    bm->currentStat = GS::Clear;
    h.Step();
    EXPECT_FALSE(clear->isChallengeResultOpen);
    EXPECT_EQ(opened, 1);
    // The mode is static and would otherwise stay on challenge after this test.
    Main::SetNormalBattle();
}
