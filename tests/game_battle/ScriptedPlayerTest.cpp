#include "BoardFixture.h"
#include "game/battle/popups/PopGameClear.h"

using engine::Vector3;

namespace {

// A player who uses nothing but the board: taps each tutorial page's OK, drags monsters off the
// board, and merges the first pair of equal foods it finds (the merged monster then rides on
// the finger off the board in the same drag).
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
        int step = 0;
        auto run = [&](int n) {
            for (int i = 0; i < n && step < stepCap; ++i, ++step) h.Step();
        };
        const Vector3 offBoard = Cell(2, 0) + Vector3(0, 1.6f, 0);
        while (step < stepCap) {
            const GS s = bm->currentStat;
            if (s == GS::Clear || s == GS::Over) break;
            if (s == GS::Tutorial) {
                h.Tap({375, 177});  // the page's OK button
                step += 2;
                run(10);
                continue;
            }
            if (s != GS::Battle) {
                run(5);
                continue;
            }
            bool acted = false;
            for (int x = 0; x < 5 && !acted; ++x)
                for (int y = 0; y < 5 && !acted; ++y) {
                    FoodsImage* f = Occ(x, y);
                    if (!f->isActive || !f->isMonster) continue;
                    h.TouchDown(Screen(Cell(x, y)));
                    run(1);
                    h.TouchMove(Screen(offBoard));
                    run(2);
                    h.TouchUp(Screen(offBoard));
                    run(1);
                    ++out.summons;
                    acted = true;
                }
            for (int a = 0; a < 25 && !acted; ++a)
                for (int b = a + 1; b < 25 && !acted; ++b) {
                    FoodsImage* fa = Occ(a % 5, a / 5);
                    FoodsImage* fb = Occ(b % 5, b / 5);
                    if (fa->isPosion || fa->isMonster || !fb->FoodisSame(*fa) ||
                        !SaveDataManager::MargeCheck(fb->currentFoodID, fb->margeLv, false))
                        continue;
                    h.TouchDown(Screen(Cell(a % 5, a / 5)));
                    run(1);
                    h.TouchMove(Screen(Under(b % 5, b / 5)));
                    run(2);
                    if (fb->isMonster) ++out.merges;
                    h.TouchMove(Screen(offBoard));
                    run(2);
                    h.TouchUp(Screen(offBoard));
                    run(1);
                    if (!fb->isActive) ++out.summons;
                    acted = true;
                }
            run(acted ? 3 : 15);
        }
        out.stat = bm->currentStat;
        out.steps = step;
        if (out.stat == GS::Clear) {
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
