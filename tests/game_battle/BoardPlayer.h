#pragma once
#include "engine/core/Vector.h"
#include "engine/testing/TestHarness.h"
#include "engine/world/Camera.h"
#include "game/battle/board/GameMain.h"
#include "game/battle/director/BattleManager.h"
#include "game/common/state/SaveDataManager.h"

// A player who uses nothing but the board of the scene "Game", by touches through the harness:
// taps each tutorial page's OK, drags monsters off the board, and merges the first pair of equal
// foods it finds (the merged monster then rides on the finger off the board in the same drag).
// It reads the board only to find where to touch. Used by the board's tests and by the journey
// through the whole game.
class BoardPlayer {
public:
    using GS = BattleManager::GameStat;

    BoardPlayer(engine::TestHarness& h, GameMain* board, BattleManager* bm) : h_(h), board_(board), bm_(bm) {}

    int summons = 0;  // monsters dragged off the board
    int merges = 0;   // drags that merged a pair into a monster
    int steps = 0;    // fixed steps run by Play

    // Plays until the battle is won or lost or `stepCap` steps ran; answers the director's state.
    GS Play(int stepCap) {
        auto run = [&](int n) {
            for (int i = 0; i < n && steps < stepCap; ++i, ++steps) h_.Step();
        };
        const engine::Vector3 offBoard = Cell(2, 0) + engine::Vector3(0, 1.6f, 0);
        while (steps < stepCap) {
            const GS s = bm_->currentStat;
            if (s == GS::Clear || s == GS::Over) break;
            if (s == GS::Tutorial) {
                h_.Tap({375, 177});  // the page's OK button
                steps += 2;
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
                    h_.TouchDown(Screen(Cell(x, y)));
                    run(1);
                    h_.TouchMove(Screen(offBoard));
                    run(2);
                    h_.TouchUp(Screen(offBoard));
                    run(1);
                    ++summons;
                    acted = true;
                }
            for (int a = 0; a < 25 && !acted; ++a)
                for (int b = a + 1; b < 25 && !acted; ++b) {
                    FoodsImage* fa = Occ(a % 5, a / 5);
                    FoodsImage* fb = Occ(b % 5, b / 5);
                    if (fa->isPosion || fa->isMonster || !fb->FoodisSame(*fa) ||
                        !SaveDataManager::MargeCheck(fb->currentFoodID, fb->margeLv, false))
                        continue;
                    h_.TouchDown(Screen(Cell(a % 5, a / 5)));
                    run(1);
                    h_.TouchMove(Screen(Under(b % 5, b / 5)));
                    run(2);
                    if (fb->isMonster) ++merges;
                    h_.TouchMove(Screen(offBoard));
                    run(2);
                    h_.TouchUp(Screen(offBoard));
                    run(1);
                    if (!fb->isActive) ++summons;
                    acted = true;
                }
            run(acted ? 3 : 15);
        }
        return bm_->currentStat;
    }

    // Where things are, for touches: screen pixels of a world point, a cell's centre, a cell's
    // occupant, and the finger point that shows the dragged item over a cell.
    engine::Vector2 Screen(engine::Vector3 world) const {
        engine::Vector3 s = board_->camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vector3 Cell(int x, int y) const { return board_->foodPanels[x][y]->transform()->position(); }
    FoodsImage* Occ(int x, int y) const { return board_->foodsImage[x][y].get(); }
    engine::Vector3 Under(int x, int y) const { return Cell(x, y) - engine::Vector3(0, board_->fingerCheckY, 0); }

private:
    engine::TestHarness& h_;
    GameMain* board_;
    BattleManager* bm_;
};
