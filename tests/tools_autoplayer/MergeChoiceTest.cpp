// The scripted player's pick of the pair to merge, weighed within groups of equal cells, against
// the pick made by weighing every ordered pair of cells through FoodisSame, over random boards.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "autoplayer/MergeChoice.h"
#include "engine/testing/TestHarness.h"

namespace {

using CID = Constants::CharacterID;

struct Board {
    FoodsImage* occ[25];
    std::map<std::pair<CID, int>, bool> mergeable;  // the board's check, drawn per food and level
    int asked = 0;

    bool CanMerge(CID food, int level) {
        ++asked;
        return mergeable.at({food, level});
    }

    // Every ordered pair weighed, as the player chose before.
    MergeChoice EveryPair() {
        int lone[25], lones = 0;
        for (int c = 0; c < 25; ++c)
            if (occ[c]->isActive && occ[c]->isMonster && occ[c]->margeLv == 1) lone[lones++] = c;
        MergeChoice out;
        int bestScore = -1;
        for (int a = 0; a < 25; ++a) {
            FoodsImage* fa = occ[a];
            if (!fa->isActive || fa->isPosion) continue;
            for (int b = 0; b < 25; ++b) {
                if (a == b) continue;
                FoodsImage* fb = occ[b];
                if (!fb->FoodisSame(*fa) || !CanMerge(fb->currentFoodID, fb->margeLv)) continue;
                int score = 10 * fa->margeLv;
                if (!fa->isMonster)
                    for (int k = 0; k < lones; ++k) {
                        const int c = lone[k];
                        if (c != a && c != b && occ[c]->currentFoodID == fa->currentFoodID) {
                            score += 5;
                            break;
                        }
                    }
                if (score > bestScore) bestScore = score, out.from = a, out.to = b;
            }
        }
        return out;
    }

    bool AnyOrderedPair() {
        for (int a = 0; a < 25; ++a)
            for (int b = 0; b < 25; ++b) {
                FoodsImage* fa = occ[a];
                FoodsImage* fb = occ[b];
                if (a == b || fa->isPosion) continue;
                if (fb->FoodisSame(*fa) && CanMerge(fb->currentFoodID, fb->margeLv)) return true;
            }
        return false;
    }
};

TEST(MergeChoice, PicksThePairThatWeighingEveryPairPicksOnRandomBoards) {
    engine::TestHarness h;
    Board board;
    for (auto& c : board.occ) c = engine::GameObject::Create("cell")->AddComponent<FoodsImage>();
    const CID foods[] = {CID::Slime, CID::Skelton, CID::Kinoko, CID::Golem};
    std::mt19937 rng(29);
    int picked = 0, none = 0, foodPicks = 0;
    for (int round = 0; round < 4000; ++round) {
        // Boards from sparse to crowded, with few kinds so that equal cells are common; levels
        // include 0 (a food) and one below it.
        const int kinds = 1 + static_cast<int>(rng() % 4);
        const unsigned activeIn8 = 1 + rng() % 8;
        for (FoodsImage* f : board.occ) {
            f->isActive = rng() % 8 < activeIn8;
            f->isPosion = rng() % 10 == 0;
            f->isMonster = rng() % 2 == 0;
            f->currentFoodID = foods[rng() % static_cast<unsigned>(kinds)];
            f->margeLv = static_cast<int>(rng() % 4) - (rng() % 16 == 0 ? 2 : 0);
        }
        board.mergeable.clear();
        for (CID food : foods)
            for (int level = -2; level < 4; ++level) board.mergeable[{food, level}] = rng() % 4 != 0;

        const MergeChoice expected = board.EveryPair();
        const MergeChoice got = MergeChoice::Pick(board.occ, [&](CID f, int l) { return board.CanMerge(f, l); });
        ASSERT_EQ(got.from, expected.from) << "round " << round;
        ASSERT_EQ(got.to, expected.to) << "round " << round;
        ASSERT_EQ(MergeChoice::AnyPair(board.occ, [&](CID f, int l) { return board.CanMerge(f, l); }),
                  board.AnyOrderedPair())
            << "round " << round;
        if (expected.from < 0) {
            ++none;
        } else {
            ++picked;
            const FoodsImage* f = board.occ[expected.from];
            foodPicks += !f->isMonster;
        }
    }
    // The boards reached every way through the choice.
    EXPECT_GT(picked, 500);
    EXPECT_GT(none, 200);
    EXPECT_GT(foodPicks, 100);
}

// The board's check is asked once for a group of equals however many pairs it holds.
TEST(MergeChoice, AsksTheBoardOnceForEachGroupOfEquals) {
    engine::TestHarness h;
    Board board;
    for (auto& c : board.occ) {
        c = engine::GameObject::Create("cell")->AddComponent<FoodsImage>();
        c->isActive = true;
        c->currentFoodID = CID::Slime;
        c->margeLv = 0;
    }
    board.occ[24]->margeLv = 1;
    board.occ[24]->isMonster = true;
    board.mergeable = {{{CID::Slime, 0}, true}, {{CID::Slime, 1}, true}};
    const MergeChoice got = MergeChoice::Pick(board.occ, [&](CID f, int l) { return board.CanMerge(f, l); });
    EXPECT_EQ(board.asked, 1);
    // A food pair with a first-level monster of its kind elsewhere: the first pair in cell order.
    EXPECT_EQ(got.from, 0);
    EXPECT_EQ(got.to, 1);
}

}  // namespace
