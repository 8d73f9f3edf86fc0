#pragma once
#include "game/battle/board/FoodsImage.h"

// The scripted player's choice among the board's occupants (cell index x + 5 * y) of the pair to
// merge: `from` is dragged onto `to`. A dragged item that is active and no potion merges with an
// active target of the same food, level and kind that is no potion either (what FoodisSame asks
// of it), when the board lets that food and level merge on. Higher monsters first; a food pair
// whose monster could merge on at once with a first-level one already standing elsewhere next;
// among equals the first pair in cell order (dragged cell first).
//
// The cells fall into groups of equals, so only pairs within a group are weighed, and the board's
// check is asked once a group.
struct MergeChoice {
    int from = -1, to = -1;  // -1 when no pair can merge

    // `canMerge(food, level)`: the board's check that an item may merge on (without a potion).
    template <typename CanMerge>
    static MergeChoice Pick(FoodsImage* const (&occ)[25], CanMerge&& canMerge) {
        Groups g(occ);
        MergeChoice out;
        int bestScore = -1;
        for (int a = 0; a < 25; ++a) {
            const int k = g.group[a];
            if (k < 0 || !g.Pairs(k) || !g.Mergeable(k, canMerge)) continue;
            const FoodsImage* fa = occ[a];
            for (int b = g.first[k]; b >= 0; b = g.next[b]) {
                if (b == a) continue;
                int score = 10 * fa->margeLv;
                if (!fa->isMonster)
                    for (int i = 0; i < g.lones; ++i) {
                        const int c = g.lone[i];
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

    // Whether any pair can merge at all.
    template <typename CanMerge>
    static bool AnyPair(FoodsImage* const (&occ)[25], CanMerge&& canMerge) {
        Groups g(occ);
        for (int k = 0; k < g.count; ++k)
            if (g.Pairs(k) && g.Mergeable(k, canMerge)) return true;
        return false;
    }

private:
    struct Groups {
        explicit Groups(FoodsImage* const (&occ)[25]) : cells(occ) {
            int last[25];
            for (int c = 0; c < 25; ++c) {
                const FoodsImage* f = occ[c];
                group[c] = -1;
                next[c] = -1;
                if (!f->isActive) continue;
                if (f->isMonster && f->margeLv == 1) lone[lones++] = c;  // the first-level monsters, in cell order
                if (f->isPosion) continue;
                int k = 0;
                while (k < count && !Equal(occ[first[k]], f)) ++k;
                if (k == count) {
                    first[count++] = c;
                    mergeable[k] = -1;
                } else {
                    next[last[k]] = c;
                }
                last[k] = c;
                group[c] = k;
            }
        }
        static bool Equal(const FoodsImage* x, const FoodsImage* y) {
            return x->currentFoodID == y->currentFoodID && x->margeLv == y->margeLv && x->isMonster == y->isMonster;
        }
        bool Pairs(int k) const { return next[first[k]] >= 0; }
        template <typename CanMerge>
        bool Mergeable(int k, CanMerge& canMerge) {
            if (mergeable[k] < 0) {
                const FoodsImage* f = cells[first[k]];
                mergeable[k] = canMerge(f->currentFoodID, f->margeLv) ? 1 : 0;
            }
            return mergeable[k] != 0;
        }

        FoodsImage* const (&cells)[25];
        int group[25];            // each cell's group of equals, -1 for one that takes no part
        int next[25];             // the next cell of the same group, -1 after the last
        int first[25];            // each group's first cell
        signed char mergeable[25];  // each group's answer of the board's check, -1 until asked
        int count = 0;
        int lone[25];
        int lones = 0;
    };
};
