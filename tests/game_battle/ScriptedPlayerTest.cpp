/*
 * Plays a whole stage with a scripted player and checks the result, the reward and what was saved.
 * Play builds the field from a seed, takes the money balance, hands control to BoardPlayer and
 * copies what the test needs into an Outcome. Money is reported as a gain over the balance before
 * the run, so it can be compared directly with gotMP.
 */
#include "BoardFixture.h"
#include "BoardPlayer.h"
#include "game/battle/popups/PopGameClear.h"

namespace {

// Stage 1-1 from a fresh save, played by the board player alone (tutorial pages, merges, drags).
struct Outcome {
    BattleManager::GameStat stat = BattleManager::GameStat::Wait;
    int steps = 0;
    int summons = 0;
    int merges = 0;
    uint32_t gotMP = 0;
    uint32_t money = 0;
    bool boardShown = false;
};

class ScriptedPlayer : public BoardFixture {
protected:
    Outcome Play(uint32_t seed, int stepCap) {
        Outcome out;
        Build(seed, /*tutorialsDone=*/false);
        h.Step();  // the board lays its cells out on its first frame
        const uint32_t moneyBefore = SaveDataManager::CurrentMoney();
        BoardPlayer player(h, board, bm);
        out.stat = player.Play(stepCap);
        out.steps = player.steps;
        out.summons = player.summons;
        out.merges = player.merges;
        if (out.stat == GS::Clear) {
            // The result board comes up some time after the win, so up to 450 further steps are
            // allowed for it. Any other ending skips the wait and leaves boardShown false.
            h.StepUntil([this] { return board->popGameclear->resultBoard->activeSelf(); }, 30 * 15);
            out.boardShown = board->popGameclear->resultBoard->activeSelf();
        }
        out.gotMP = bm->gotMP;
        out.money = SaveDataManager::CurrentMoney() - moneyBefore;
        return out;
    }
};

}  // namespace

TEST_F(ScriptedPlayer, WinsTheFirstStageThroughTheBoardAlone) {
    const Outcome o = Play(7, 30 * 360);
    EXPECT_EQ(o.stat, GS::Clear) << "after " << o.steps << " steps, " << o.summons << " summons";
    EXPECT_GT(o.summons, 0);
    EXPECT_GT(o.merges, 0);
    EXPECT_TRUE(o.boardShown);
    EXPECT_GT(o.gotMP, 0u);
    EXPECT_EQ(o.money, o.gotMP);  // the gain saved once
    EXPECT_EQ(SaveDataManager::LoadToClearStage(1, 1), Constants::ClearStat::Clear);
    EXPECT_EQ(Main::prevGotMP, o.gotMP);
}
