/*
 * Plays challenge battles from start to result and compares what the popup shows with the battle,
 * the clock and the save. A shared loop steps the game, answers each level-up and notes the states
 * passed through; the tests then judge that record. One run gets summoned monsters and must win,
 * the other gets none and must lose.
 */
#include "BattleRun.h"
#include "ChallengeFixture.h"
#include "game/battle/popups/PopGameClear.h"
#include "game/battle/popups/PopGameOver.h"
#include "game/common/state/SaveDataManager.h"

namespace {

using GS = BattleManager::GameStat;

// Whole challenge battles of mode 1 from a seed on the scene with its real board, clock,
// cards and result popup; each level-up is taken by flinging its first card with touches.
class ChallengeRun : public ChallengeFixture {
protected:
    // Holds changes of state only, sampled once per pass. A Wait at the very start is not
    // recorded, because the loop begins with Wait as the last state seen.
    std::vector<GS> timeline;
    int levelUps = 0;

    // Runs until the challenge result opens (or `cap` steps); summons one monster of
    // `summon` every `every` steps while the battle runs (none when every is 0).
    bool RunToResult(CID summon, int level, int every, int cap) {
        PopChallengeEnd* result = engine::FindObjectOfType<PopChallengeEnd>(true);
        if (!result) return false;
        GS last = GS::Wait;
        for (int step = 0; step < cap; ++step) {
            if (result->isChallengeEndStart) return true;
            if (bm->currentStat != last) {
                last = bm->currentStat;
                timeline.push_back(last);
            }
            // Stop alone is not enough to act on; the popup must be open as well. The throw
            // direction follows the parity of the step, so both sides get used.
            if (bm->currentStat == GS::Stop && lvup->gameObject()->activeSelf()) {
                if (!WaitForCards()) return false;
                Fling(Card(1), step % 2 ? 500.0f : -500.0f);
                ++levelUps;
                // A level-up pass skips the summon and the plain step below, yet still counts
                // towards the cap.
                continue;
            }
            // The test for every > 0 comes first and keeps the remainder from dividing by zero.
            // With 240, summons fall on steps 240, 480 and so on; one that meets another state
            // than Battle is dropped, not made up later.
            if (every > 0 && bm->currentStat == GS::Battle && step % every == 0) bm->MonsterSpawn(summon, level);
            h.Step();
        }
        // Asked once more, since the last step of the loop may have opened the result.
        return result->isChallengeEndStart;
    }
    static bool Has(const std::vector<GS>& v, GS s) { return std::find(v.begin(), v.end(), s) != v.end(); }
};

TEST_F(ChallengeRun, AWonFiveMinutesEndsOnTheClockAndShowsTheResult) {
    BuildChallenge(CM::OneFiveMin, 7);
    const int64_t moneyBefore = SaveDataManager::CurrentChallengeMoney();
    ASSERT_TRUE(RunToResult(CID::Dragon, 3, 240, 30 * 330)) << BattleRun::Name(bm->currentStat);
    EXPECT_TRUE(Has(timeline, GS::ClearWait));
    EXPECT_TRUE(Has(timeline, GS::Clear));
    EXPECT_FALSE(Has(timeline, GS::Dead));
    EXPECT_GT(levelUps, 0);
    EXPECT_TRUE(board->popGameclear->isLogoStart || board->popGameclear->isGameclearStart);
    PopChallengeEnd* result = engine::FindObjectOfType<PopChallengeEnd>(true);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isClear);
    EXPECT_EQ(result->time->text, "05:00");
    EXPECT_GE(cbm->GetTimer(), 300.0f);
    const int64_t gained = SaveDataManager::CurrentChallengeMoney() - moneyBefore;
    // The money is compared as a difference from the start, so the amount already in the save does
    // not matter.
    EXPECT_EQ(gained, bm->gotChallengeMoney);
    EXPECT_EQ(result->mpText->text, std::to_string(gained));
    int levels = 0;
    for (size_t i = 0; i < PopChallengeEnd::LV_COUNT; ++i) {
        EXPECT_EQ(result->setLvs[i]->text, std::to_string(ChaLvupData::LvCheck(PopChallengeEnd::LvKinds()[i])));
        levels += ChaLvupData::LvCheck(PopChallengeEnd::LvKinds()[i]);
    }
    EXPECT_GT(levels, 0);
    EXPECT_LE(levels, levelUps);  // the filler cards raise no level
    EXPECT_EQ(SaveDataManager::LoadChallengeClearCnt(CM::OneFiveMin), 1);
    // Sixty more steps with the result open must not count the same clear again.
    h.Step(60);
    EXPECT_EQ(SaveDataManager::LoadChallengeClearCnt(CM::OneFiveMin), 1);
}

TEST_F(ChallengeRun, ALostRunBreaksThePotAndShowsTheTimeSurvived) {
    BuildChallenge(CM::OneFiveMin, 7);
    // With every at 0 the summon branch is never entered, so None and level 0 are not used.
    ASSERT_TRUE(RunToResult(CID::None, 0, 0, 30 * 330)) << BattleRun::Name(bm->currentStat);
    EXPECT_TRUE(Has(timeline, GS::Dead));
    EXPECT_TRUE(Has(timeline, GS::Over));
    EXPECT_FALSE(Has(timeline, GS::Clear));
    EXPECT_TRUE(board->popGameover->isGameoverStart);
    PopChallengeEnd* result = engine::FindObjectOfType<PopChallengeEnd>(true);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isClear);
    EXPECT_LT(cbm->GetTimer(), 300.0f);
    EXPECT_EQ(result->time->text, PopChallengeEnd::TimeText(CM::OneFiveMin, cbm->GetTimer()));
    EXPECT_NE(result->time->text, "00:00");
    EXPECT_EQ(SaveDataManager::LoadChallengeClearCnt(CM::OneFiveMin), 0);
}

}  // namespace
