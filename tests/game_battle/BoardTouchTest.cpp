/*
 * Checks the board's rules for touches by playing them through the harness: picking up, hovering,
 * merging, releasing, scrolling, the minimap, the menu, respawn timers and the layouts. A press
 * picks a cell and stores it in foodNoX and foodNoY, hovering may merge and moves the drag on to
 * the merged cell, and a release summons, applies a potion or sends the item home. An emptied cell
 * enters the paired lists timers and timersNo, which count down while the battle runs and then
 * refill it. Most tests lay a neutral board first, so that the cells they set decide what can
 * merge.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/board/MargeAnimManager.h"
#include "game/battle/board/PotAnim.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/director/BattleMinimap.h"
#include "game/screens/options/OptionManager.h"
#include "game/battle/effects/MaouAnim.h"

using engine::Vector3;
using CID = Constants::CharacterID;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BoardTouch : public BoardFixture {};

TEST_F(BoardTouch, PressPicksTheNearestCellTiesToTheEarlierAndHighlightsTargets) {
    BuildToBattle();
    Neutral();
    // The highlight follows the recipe too: a cap of 1 is the least that lets two golem foods
    // merge, so (4, 4) counts as a target.
    Recipe(CID::Golem, 1);
    Set(1, 1, CID::Golem);  // the only other golem is the only target
    Set(4, 4, CID::Golem);
    Down(Cell(1, 1));
    EXPECT_EQ(board->foodNoX, 1);
    EXPECT_EQ(board->foodNoY, 1);
    EXPECT_TRUE(board->isMerging);
    // The cell's own picture is hidden while margeFood stands in for it on the finger; showing
    // both would double the item.
    EXPECT_FALSE(Occ(1, 1)->gameObject()->activeSelf());
    EXPECT_TRUE(board->margeFood->activeSelf());
    EXPECT_TRUE(Panel(4, 4)->isMargeOK());
    EXPECT_FALSE(Panel(0, 0)->isMargeOK());
    Up(Cell(1, 1));
    EXPECT_FALSE(Panel(4, 4)->isMargeOK());

    // Halfway between two rows: the earlier row of the scan wins.
    const Vector3 mid = (Cell(2, 1) + Cell(2, 2)) * 0.5f;
    Down(mid);
    EXPECT_EQ(board->foodNoX, 2);
    EXPECT_EQ(board->foodNoY, 1);
    Up(mid);

    // More than 0.75 from every cell: nothing is picked, the release changes nothing.
    const Vector3 gap = Cell(0, 4) + Vector3(-1.2f, 0, 0);
    Down(gap);
    EXPECT_FALSE(board->isMerging);
    // An index of -1 means that no cell is held.
    EXPECT_EQ(board->foodNoX, -1);
    Up(gap);
    EXPECT_TRUE(board->timers.empty());
}

TEST_F(BoardTouch, TheDraggedItemIsShownAboveTheFinger) {
    BuildToBattle();
    Neutral();
    Down(Cell(2, 4));
    const Vector3 finger = Cell(2, 4) + Vector3(3, -0.3f, 0);  // off to the side, over nothing
    Move(finger);
    const Vector3 shown = board->margeFood->transform()->position();
    EXPECT_NEAR(shown.x, finger.x, 1e-3);
    // The height is written out as 0.8 here, whereas Under() reads fingerCheckY from the board. A
    // changed offset therefore fails this test instead of moving along with it.
    EXPECT_NEAR(shown.y, finger.y + 0.8f, 1e-3);
    Up(finger);
}

// One row per rule: what is dragged, onto what, the recipe, and the level the target shows
// after hovering and after the release.
struct MergeCase {
    const char* name;
    Constants::CharacterID dragged;
    // Level 0 is a food, 1 and above a monster; potions are given level 0.
    int draggedLv;
    Constants::CharacterID target;
    int targetLv;
    // This is the cap of Slime, whatever item is dragged.
    uint8_t recipe;
    // Differs from afterRelease when the release does the work, as with a potion: 1 while
    // hovering, 2 once let go.
    int afterHover;
    int afterRelease;
};

class BoardMergeRules : public BoardFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(BoardMergeRules, HoverAndRelease) {
    const MergeCase c = GetParam();
    BuildToBattle();
    Neutral();
    Recipe(CID::Slime, c.recipe);
    // The press already shows the item over (1, 3). Neutral puts ids[(1 + 6) % 3], a Skelton,
    // there, so nothing merges before the move.
    Set(1, 4, c.dragged, c.draggedLv);
    Set(3, 1, c.target, c.targetLv);
    Down(Cell(1, 4));
    Move(Under(3, 1), 3);
    EXPECT_EQ(Occ(3, 1)->margeLv, c.afterHover) << c.name;
    Up(Under(3, 1));
    EXPECT_EQ(Occ(3, 1)->margeLv, c.afterRelease) << c.name;
    // Judged by the final level, so a potion used up on release counts as well. A merge empties
    // the dragged cell and starts exactly one timer for it; otherwise the item stays and no timer
    // runs.
    const bool merged = c.afterRelease != c.targetLv;
    EXPECT_EQ(Occ(1, 4)->isActive, !merged) << c.name;
    EXPECT_EQ(TimerOf(1, 4), merged ? 1 : 0) << c.name;
}

// The potion rows show that a potion is not held back by the recipe: with a cap of 1 it still
// lifts a level 1 slime to 2. Its own limit shows at level 3, where it is not used up.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardMergeRules,
    ::testing::Values(MergeCase{"food on food", CID::Slime, 0, CID::Slime, 0, 1, 1, 1},
                      MergeCase{"monster on monster", CID::Slime, 1, CID::Slime, 1, 2, 2, 2},
                      MergeCase{"monster at the cap", CID::Slime, 1, CID::Slime, 1, 1, 1, 1},
                      MergeCase{"potion on a monster: release only", CID::Potion, 0, CID::Slime, 1, 1, 1, 2},
                      MergeCase{"potion at the potion cap", CID::Potion, 0, CID::Slime, 3, 3, 3, 3},
                      MergeCase{"potion on a food", CID::Potion, 0, CID::Slime, 0, 1, 0, 0},
                      MergeCase{"potion on a potion", CID::Potion, 0, CID::Potion, 0, 1, 0, 0},
                      MergeCase{"food on another food", CID::Slime, 0, CID::Kinoko, 0, 1, 0, 0}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores, so other characters are replaced
        // one for one: "monster: release" becomes "monster__release". The cast is needed because
        // isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(BoardTouch, ChainsRideOnAndEachEmptiedCellStartsItsTimer) {
    BuildToBattle();
    Neutral();
    Recipe(CID::Slime, 3);
    Set(0, 4, CID::Slime);
    Set(2, 2, CID::Slime);
    Set(4, 0, CID::Slime, 1);
    Down(Cell(0, 4));
    Move(Under(2, 2), 2);
    EXPECT_EQ(Occ(2, 2)->margeLv, 1);
    EXPECT_EQ(board->foodNoX, 2);  // the merged monster is on the finger
    EXPECT_TRUE(board->isMargeMonster);
    Move(Under(4, 0), 2);
    EXPECT_EQ(Occ(4, 0)->margeLv, 2);
    EXPECT_FALSE(Occ(2, 2)->isActive);
    // Each merge empties the cell the item came from: first (0, 4), then (2, 2), where the monster
    // had just been made. The last target keeps its monster and gets no timer.
    EXPECT_EQ(TimerOf(0, 4), 1);
    EXPECT_EQ(TimerOf(2, 2), 1);
    Up(Under(4, 0));
    EXPECT_EQ(board->foodNoX, -1);
    EXPECT_TRUE(Occ(4, 0)->gameObject()->activeSelf());
}

TEST_F(BoardTouch, APressHeldJustBelowAnEqualFoodMergesAtOnce) {
    // The item is shown 0.8 above the finger; with the shipped pitch that is over the cell above.
    BuildToBattle();
    Neutral();
    Set(2, 2, CID::Dragon);
    Set(2, 3, CID::Dragon);
    Recipe(CID::Dragon, 1);
    // The finger never moves in this test; the press and one held step are enough for the merge.
    Down(Cell(2, 3));
    h.Step();
    EXPECT_EQ(Occ(2, 2)->margeLv, 1);
    Up(Cell(2, 3));
}

TEST_F(BoardTouch, AReleaseOutsideTheBoardSummonsAMonsterAndAFoodFliesHome) {
    BuildToBattle();
    Neutral();
    Set(2, 2, CID::Kinoko, 1);
    // Other figures may already be on the field, so the count is compared with its earlier value
    // and the newcomer is looked for at the end of the list.
    const size_t before = bm->controllers.size();
    // The item is shown 1.5 + 0.8 = 2.3 above the top row, past the box edge that lies 1.5 above
    // it.
    const Vector3 above = Cell(2, 0) + Vector3(0, 1.5f, 0);  // shown above the board's top
    Down(Cell(2, 2));
    Move(above, 2);
    EXPECT_TRUE(board->spawnOKAnim->activeSelf());
    Up(above);
    EXPECT_FALSE(board->spawnOKAnim->activeSelf());
    ASSERT_EQ(bm->controllers.size(), before + 1);
    EXPECT_TRUE(bm->controllers.back()->GetisPlayer());
    EXPECT_FALSE(Occ(2, 2)->isActive);
    EXPECT_EQ(TimerOf(2, 2), 1);
    EXPECT_EQ(board->potAnim->currentStep, PotAnim::Step::PotAppe);

    // A food released there is not summoned and returns to its cell.
    Down(Cell(1, 3));
    Move(above, 2);
    Up(above);
    EXPECT_EQ(bm->controllers.size(), before + 1);
    EXPECT_TRUE(Occ(1, 3)->isActive);
    // Forty steps, about 1.3 s, leave time for the flight home. The scale is checked too, since it
    // must be back at 1 on landing.
    h.Step(40);
    const Vector3 home = Occ(1, 3)->transform()->position();
    EXPECT_NEAR(home.x, Cell(1, 3).x, 1e-3);
    EXPECT_NEAR(home.y, Cell(1, 3).y, 1e-3);
    EXPECT_NEAR(Occ(1, 3)->transform()->localScale.x, 1, 1e-3);
}

TEST_F(BoardTouch, SwipeScrollsClampedAtBothEndsWithInertiaAndATapFollows) {
    BuildToBattle();
    engine::Transform* rig = board->scrollObj->transform();
    const float y = engine::Screen::height - 300.0f;  // above "SwipePos"
    h.TouchDown({400, y});
    h.Step();
    EXPECT_TRUE(board->isScreenSwipe);
    h.TouchMove({500, y});  // rightwards: past the start, clamped
    h.Step();
    // scrollStartX is the right-hand limit of the rig, so a swipe to the right from there moves
    // nothing.
    EXPECT_FLOAT_EQ(rig->position().x, board->scrollStartX);
    // Movement counts from the last touch point, not from the press: 500 to 200 is 300 px, at 100
    // px per unit. Counted from the press at 400 it would be 2 units.
    h.TouchMove({200, y});  // 300 px left: 3 units
    h.Step();
    EXPECT_NEAR(rig->position().x, board->scrollStartX - 3, 1e-3);
    h.TouchUp({150, y});  // the release frame still moves: the swipe's last delta carries on
    h.Step();
    const float afterUp = rig->position().x;
    EXPECT_LT(afterUp, board->scrollStartX - 3);  // inertia carries on
    h.Step(30);
    EXPECT_NEAR(board->inertia, 0, 1e-3);
    // Far left: clamped at the goal.
    h.TouchDown({700, y});
    h.Step();
    // At that rate 3700 px would be 37 units, so the clamp decides where the rig stops.
    h.TouchMove({-3000, y});
    h.Step();
    EXPECT_FLOAT_EQ(rig->position().x, board->scrollGoalX);
    h.TouchUp({-3000, y});
    h.Step();

    // A tap on a figure (released within 0.3 s where it was pressed) follows it; a slow one not.
    rig->SetPosition({board->scrollStartX, rig->position().y, 0});
    bm->MonsterSpawn(CID::Slime, 1);
    h.Step(20);
    const engine::Vector2 at = Screen(bm->controllers.front()->GetPos());
    h.TouchDown(at);
    // Twelve steps of 1/30 s are 0.4 s, over the limit of 0.3 s, so this press is too slow to be a
    // tap.
    h.Step(12);
    h.TouchUp(at);
    h.Step();
    EXPECT_FALSE(bm->isCharacterFollow);
    // The figure may have walked on during the slow press, so its place on the screen is worked
    // out afresh.
    const engine::Vector2 now = Screen(bm->controllers.front()->GetPos());
    h.TouchDown(now);
    h.Step();
    h.TouchUp(now);
    h.Step();
    EXPECT_TRUE(bm->isCharacterFollow);
}

TEST_F(BoardTouch, MinimapDragMovesAtOnceAndTapMovesInHalfASecond) {
    BuildToBattle();
    BattleMinimap* map = bm->minimap.get();
    ASSERT_NE(map, nullptr);
    engine::Transform* rig = board->scrollObj->transform();
    // Halfway between the two starting points on the map must put the rig halfway along its scroll
    // range.
    const float mid = (map->playerInitPosX + map->enemyInitPosX) * 0.5f;
    const Vector3 world{mid, 0, 0};
    h.TouchDown(Screen(world));
    h.Step();
    // The handler is given no point, so the touch has to be down and stepped before it is called.
    // The same holds for OnTapMinimap below.
    board->OnDragMinimap();
    EXPECT_NEAR(rig->position().x, board->scrollStartX + 0.5f * board->scrollDistance, 1e-3);
    // The same touch must not count as a swipe as well, or both would move the rig.
    EXPECT_FALSE(board->isScreenSwipe);
    h.TouchUp(Screen(world));
    h.Step();
    rig->SetPosition({board->scrollStartX, rig->position().y, 0});
    // One unit past the enemy's starting point: the rig must still stop at scrollGoalX.
    h.TouchDown(Screen({map->enemyInitPosX + 1, 0, 0}));
    h.Step();
    board->OnTapMinimap();
    // Right after the tap the rig is still near its start, because a tap glides; the drag above
    // jumped at once.
    EXPECT_NEAR(rig->position().x, board->scrollStartX, 0.5f);
    h.TouchUp(Screen({map->enemyInitPosX + 1, 0, 0}));
    h.StepSeconds(0.6);
    EXPECT_NEAR(rig->position().x, board->scrollGoalX, 1e-3);
}

TEST_F(BoardTouch, TheStopCancelPutsTheDragDown) {
    BuildToBattle();
    Neutral();
    Recipe(CID::Slime, 3);
    Set(1, 4, CID::Slime, 1);
    Down(Cell(1, 4));
    // The neutral board holds foods only, so the dragged monster has nothing to merge with
    // wherever it is shown.
    Move(Cell(1, 4) + Vector3(2.5f, 0.1f, 0), 1);
    bm->currentStat = GS::Stop;
    // A one-shot request: the board puts the held item back, lowers the flag and leaves the finger
    // without a drag although it is still down.
    bm->isEXPMAX_STOP = true;
    h.Step();
    EXPECT_FALSE(bm->isEXPMAX_STOP);
    EXPECT_FALSE(board->isMerging);
    EXPECT_EQ(board->foodNoX, -1);
    EXPECT_TRUE(Occ(1, 4)->gameObject()->activeSelf());
    EXPECT_EQ(Occ(1, 4)->moveBackStat, FoodsImage::MoveBackStat::Move);
    bm->currentStat = GS::Battle;
    h.TouchUp(Screen(Cell(1, 4)));
    h.Step();
    EXPECT_TRUE(Occ(1, 4)->isActive);  // the late release changes nothing
}

TEST_F(BoardTouch, TimersRunOnlyInBattleWithTheMenuClosedAndTheMenuFollowsItsStates) {
    BuildToBattle();
    Neutral();
    board->SpawnTimerSet(0, 0);
    const float start = board->timers.at(0);
    h.Step(3);
    // Three steps of 1/30 s take 0.1 s off the timer.
    EXPECT_NEAR(board->timers.at(0), start - 3.0f / 30, 1e-4);
    EXPECT_GT(Panel(0, 0)->timerSpawn->fillAmount, 0);

    // The menu passes through OpenTween, Open, Active, CloseTween and None. Opening puts the
    // director in Stop, which is what holds the timers, and Battle is back by the time None is
    // reached.
    board->OnOpenMenu();
    EXPECT_EQ(board->currentOption, GameMain::OptionMode::OpenTween);
    EXPECT_EQ(bm->currentStat, GS::Stop);
    // Were this not ignored, the opening would start over or the state to go back to could be
    // lost.
    board->OnOpenMenu();  // a second open does nothing
    h.Step();
    EXPECT_EQ(board->currentOption, GameMain::OptionMode::Open);
    h.StepSeconds(0.4);
    EXPECT_EQ(board->currentOption, GameMain::OptionMode::Active);
    const float held = board->timers.at(0);
    h.Step(10);
    EXPECT_FLOAT_EQ(board->timers.at(0), held);
    board->CloseOption();
    EXPECT_EQ(board->currentOption, GameMain::OptionMode::CloseTween);
    h.StepSeconds(0.4);
    EXPECT_EQ(board->currentOption, GameMain::OptionMode::None);
    EXPECT_EQ(bm->currentStat, GS::Battle);
    h.Step(2);
    EXPECT_LT(board->timers.at(0), held);

    // Closing outside Stop, or opening after the battle, does nothing.
    board->CloseOption();
    EXPECT_EQ(board->currentOption, GameMain::OptionMode::None);
    // Dead holds the timers just as Stop does, so no cell refills once the battle is lost.
    bm->currentStat = GS::Dead;
    board->OnOpenMenu();
    EXPECT_EQ(board->currentOption, GameMain::OptionMode::None);
    const float dead = board->timers.at(0);
    h.Step(3);
    EXPECT_FLOAT_EQ(board->timers.at(0), dead);
}

TEST_F(BoardTouch, ARespawnedCellRefillsWhenItsTimerRunsOut) {
    BuildToBattle();
    Neutral();
    Occ(3, 3)->StatusClear();
    // Has to be set before SpawnTimerSet, because a timer takes its length from respawnTime when
    // it starts.
    board->respawnTime = 0.2f;
    board->SpawnTimerSet(3, 3);
    EXPECT_TRUE(Panel(3, 3)->timerSpawn->gameObject()->activeSelf());
    h.StepSeconds(0.3);
    EXPECT_TRUE(Occ(3, 3)->isActive);
    EXPECT_FALSE(Panel(3, 3)->timerSpawn->gameObject()->activeSelf());
    EXPECT_TRUE(board->timers.empty());
}

// The timers' step against a model worked out from scratch: timers started on random steps at
// random cells (some at once, some short enough to fall due together or in the middle of the
// list) count down by the fixed step in their order, each fill shows the time gone, and a timer
// that runs out refills its cell and leaves the list. Every value is compared bit for bit.
TEST_F(BoardTouch, TimersCountDownAndRefillAsAFreshWalkWould) {
    BuildToBattle();
    Neutral();
    // One image per cell, indexed by x + 5 * y, the same number that timersNo holds.
    ASSERT_EQ(board->timerImages.size(), 25u);
    for (auto& img : board->timerImages) ASSERT_TRUE(img);
    // A fixed seed gives the same run every time, so a failing step can be reached again.
    std::mt19937 rng(11);
    struct Model {
        float left;
        // The cell as x + 5 * y; 13 is x = 3, y = 2, read back with % 5 and / 5.
        int no;
    };
    std::vector<Model> model;
    // Narrowed to float before the subtraction, as a step taken in double could differ in the last
    // bits.
    const float dt = static_cast<float>(engine::Time::fixedDeltaTime);
    int refills = 0;
    for (int step = 0; step < 240; ++step) {
        const int starts = rng() % 5 == 0 ? 1 + static_cast<int>(rng() % 3) : 0;
        for (int k = 0; k < starts; ++k) {
            const int x = static_cast<int>(rng() % 5), y = static_cast<int>(rng() % 5);
            // Lengths run from 0.05 s to 0.05 + 39 / 30 = 1.35 s. The shortest lasts two steps:
            // 0.05 leaves about 0.017 after the first and is below zero after the second.
            board->respawnTime = 0.05f + static_cast<float>(rng() % 40) / 30.0f;
            Occ(x, y)->StatusClear();
            // A cell that is already waiting simply gets a second entry, so the lists can hold one
            // cell several times.
            board->SpawnTimerSet(x, y);
            model.push_back({board->respawnTime, x + 5 * y});
        }
        // One span serves every timer, the respawnTime set last, not the length a timer began
        // with. With 0.3 s left and a span of 0.5 the fill is 0.4. The fallback of 1 avoids a
        // division by zero.
        const float span = board->respawnTime > 0 ? board->respawnTime : 1;
        h.Step();
        std::vector<int> refilled;
        for (size_t i = 0; i < model.size();) {
            // Subtracted step by step on purpose: working out start minus n steps at once would
            // round differently and fail the bit comparison.
            model[i].left -= dt;
            if (model[i].left <= 0) {
                refilled.push_back(model[i].no);
                // Erasing keeps the order of the rest. The index stays put, because the next timer
                // has moved into this place; advancing would skip it.
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
        }
        // Equal sizes are required first, since the loops below index the board's lists by the
        // model's positions.
        ASSERT_EQ(board->timers.size(), model.size()) << "step " << step;
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(board->timersNo[i], model[i].no) << "step " << step;
            ASSERT_EQ(std::bit_cast<uint32_t>(board->timers[i]), std::bit_cast<uint32_t>(model[i].left)) << "step " << step;
        }
        // A cell's fill is written by its last timer in the list.
        for (size_t i = 0; i < model.size(); ++i) {
            bool last = true;
            for (size_t j = i + 1; j < model.size(); ++j) last = last && model[j].no != model[i].no;
            if (!last) continue;
            const float fill = 1 - model[i].left / span;
            ASSERT_EQ(std::bit_cast<uint32_t>(board->timerImages[static_cast<size_t>(model[i].no)]->fillAmount),
                      std::bit_cast<uint32_t>(fill))
                << "step " << step;
        }
        for (int no : refilled) {
            // A cell that still has another timer in the list is counted as refilled, but its
            // occupant and image are not checked, because that timer may still show its fill
            // there.
            const bool waiting = std::any_of(model.begin(), model.end(), [&](const Model& m) { return m.no == no; });
            if (!waiting) {
                EXPECT_TRUE(Occ(no % 5, no / 5)->isActive) << "step " << step;
                EXPECT_FALSE(board->timerImages[static_cast<size_t>(no)]->gameObject()->activeSelf()) << "step " << step;
            }
            ++refills;
        }
    }
    // Guards against a run that passes because hardly any timer ran out.
    EXPECT_GT(refills, 20);
}

// The board box of each layout, from the panels' world positions.
TEST_F(BoardTouch, BoardBoxesOfTheThreeLayouts) {
    BuildToBattle();
    struct Row {
        uint8_t pos;
        float scale;
    };
    for (Row r : {Row{0, 1.0f}, Row{1, 0.9f}, Row{3, 0.9f}}) {
        // The position is saved first, because PazzlePosChanger takes no argument and lays the
        // board out from the saved value.
        SaveDataManager::SaveToPazzlePos(r.pos);
        board->PazzlePosChanger();
        const Vector3 a = Cell(0, 0), b = Cell(4, 4);
        // The box is uneven: 1.5 above the top row, 0.5 below the bottom row and 0.75 at the
        // sides. A point 1.6 above the top row is therefore outside.
        EXPECT_NEAR(board->TopOutY, a.y + 1.5f, 1e-4);
        EXPECT_NEAR(board->BottomOutY, b.y - 0.5f, 1e-4);
        EXPECT_NEAR(board->LeftOutX, a.x - 0.75f, 1e-4);
        EXPECT_NEAR(board->RightOutX, b.x + 0.75f, 1e-4);
        EXPECT_NEAR(Panel(2, 2)->transform()->localScale.x, board->startScalePanel.x * r.scale, 1e-3);
        // In layouts 1 and 3 neighbouring columns are 110 local units apart, scaled by the panels'
        // parent; layout 0 is left out of this check.
        if (r.pos != 0) {
            const float pitch = Cell(1, 0).x - Cell(0, 0).x;
            EXPECT_NEAR(pitch, 110 * board->panels->transform()->localScale.x, 1e-3);
        }
        EXPECT_TRUE(board->isOutside(a + Vector3(0, 1.6f, 0)));
        EXPECT_FALSE(board->isOutside(Cell(2, 2)));
        // Each occupant's startPos has to move along with its panel when the layout changes.
        EXPECT_NEAR(Occ(2, 2)->startPos.x, Cell(2, 2).x, 1e-4);
    }
}

TEST_F(BoardTouch, TheMenuHostsTheOptionsAndANewBoardPositionLaysTheBoardOutAtOnce) {
    BuildToBattle();
    auto* options = engine::FindObjectOfType<OptionManager>(true);
    ASSERT_NE(options, nullptr);
    board->OnOpenMenu();
    h.StepSeconds(0.4);
    EXPECT_TRUE(board->popOption->gameObject()->activeSelf());
    const float left = board->LeftOutX;
    options->OnPazzleLeft();
    // The new position is saved and the box has already moved left while the menu is still open;
    // no step or closing is needed in between.
    EXPECT_EQ(SaveDataManager::LoadToPazzlePos(), 1);
    EXPECT_LT(board->LeftOutX, left);
    EXPECT_NEAR(Occ(0, 0)->startPos.x, Cell(0, 0).x, 1e-4);
    board->CloseOption();
    h.StepSeconds(0.4);
    EXPECT_EQ(board->currentOption, GameMain::OptionMode::None);
    EXPECT_FALSE(board->popOption->gameObject()->activeSelf());
}
