/*
 * Plays the real board by touches, or raises the director's state fields by hand, and checks what
 * follows: merge effects, vibrations, the pot's damage, the defeat and victory sequences, max
 * panels and monster looks. A merging test first lays a neutral board, then sets a recipe cap and
 * a few cells, and then drags; the cap has to be in place before the finger moves, because merges
 * happen while hovering. Nothing takes effect until the harness steps, so checks follow a step or
 * a wait with a step limit.
 */
#include "BoardFixture.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Transform.h"
#include "game/battle/board/MargeAnimManager.h"
#include "game/battle/board/PotAnim.h"
#include "game/battle/board/PotHPManager.h"
#include "game/battle/effects/MaouAnim.h"
#include "game/battle/popups/PopGameClear.h"
#include "game/battle/popups/PopGameOver.h"
#include "game/common/tables/ChaLvupData.h"

using engine::Vector3;

// The parameter is the number of seconds stepped between the merge and the release.
class BoardEffect : public BoardFixture, public ::testing::WithParamInterface<double> {};

// A merge released 0.1 s (copies moving apart), 0.2 s (converging) or 0.5 s (growing in) after
// it: the effect always ends, and the cell's monster stands visible at full scale.
TEST_P(BoardEffect, AReleaseAtAnyMomentOfTheFusionEndsItWithTheMonsterShown) {
    BuildToBattle();
    Neutral();
    Recipe(CID::Slime, 2);
    Set(0, 4, CID::Slime, 1);
    Set(3, 1, CID::Slime, 1);
    Down(Cell(0, 4));
    // Hovering alone merges the two level 1 slimes into level 2, which the recipe cap of 2 just
    // allows; the finger is still down afterwards.
    Move(Under(3, 1), 1);
    ASSERT_EQ(Occ(3, 1)->margeLv, 2);
    // Without this check the empty list expected at the end would also pass if no effect had ever
    // started.
    ASSERT_FALSE(board->margeAnimManager->mAnimations.empty());
    h.StepSeconds(GetParam());
    Up(Cell(0, 4) + Vector3(2.6f, 0.1f, 0));  // back over the board, away from the target
    h.StepSeconds(2);
    EXPECT_TRUE(board->margeAnimManager->mAnimations.empty());
    engine::GameObject* look = Occ(3, 1)->GetMonsterAnimation();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->activeInHierarchy());
    EXPECT_NEAR(look->transform()->localScale.x, FoodsImage::MonsterScale(CID::Slime).x, 1e-5);
    EXPECT_TRUE(Occ(3, 1)->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Releases, BoardEffect, ::testing::Values(0.1, 0.2, 0.5));

TEST_F(BoardFixture, OnlyTheFirstThreeMergesOfADragVibrate) {
    BuildToBattle();
    Neutral();
    // The cap of 3 lets one drag climb the whole chain: 0 + 0 gives 1, 1 + 1 gives 2, 2 + 2 gives
    // 3. That makes three merges, and so three vibrations.
    Recipe(CID::Golem, 3);
    // Four golem pairs in a chain: food + food, then monsters 1, 2 and a potion-free fourth.
    Set(0, 4, CID::Golem);
    Set(1, 2, CID::Golem);
    Set(3, 2, CID::Golem, 1);
    Set(4, 0, CID::Golem, 2);
    haptics->played.clear();
    Down(Cell(0, 4));
    Move(Under(1, 2), 2);
    Move(Under(3, 2), 2);
    Move(Under(4, 0), 2);
    EXPECT_EQ(Occ(4, 0)->margeLv, 3);
    EXPECT_EQ(haptics->played.size(), 3u);
    Up(Under(4, 0));
    // The release sets the chain count back to zero, so the next drag vibrates again from its
    // first merge.
    EXPECT_EQ(board->margeAnimManager->chainCnt, 0);
    // A fourth merge in one drag makes no vibration.
    Recipe(CID::Skelton, 3);
    Set(0, 0, CID::Skelton);
    Set(2, 0, CID::Skelton);
    Set(2, 3, CID::Skelton, 1);
    Set(4, 3, CID::Skelton, 2);
    Set(1, 4, CID::Skelton, 2);
    // Set before the press, so the press must leave the count alone; if it cleared it, this merge
    // would count as a first one and vibrate.
    board->margeAnimManager->chainCnt = 3;  // as after three merges of this drag
    haptics->played.clear();
    Down(Cell(0, 0));
    Move(Under(2, 0), 2);
    EXPECT_EQ(Occ(2, 0)->margeLv, 1);
    EXPECT_TRUE(haptics->played.empty());
    Up(Under(2, 0));
}

TEST_F(BoardFixture, PickingUpACellEndsItsFusionAtOnce) {
    BuildToBattle();
    Neutral();
    Recipe(CID::Slime, 2);
    Set(0, 4, CID::Slime);
    Set(2, 2, CID::Slime);
    // A hold of one step keeps the time from merge to release short, so the effect is still
    // running when the cell is picked up again.
    Drag(0, 4, 2, 2, 1);
    ASSERT_FALSE(board->margeAnimManager->mAnimations.empty());
    Down(Cell(2, 2));
    EXPECT_TRUE(board->margeAnimManager->mAnimations.empty());
    Up(Cell(2, 2));
}

// Pot stage (animation) and read-out icon use different bounds.
TEST_F(BoardFixture, PotStageAndIconByPercent) {
    BuildToBattle();
    PotAnim* pot = board->potAnim.get();
    PotHPManager* hp = bm->potHpManager.get();
    ASSERT_NE(hp, nullptr);
    const int max = 1000;
    pot->maxHP = max;
    hp->maxHP = max;
    struct Row {
        int percent;
        PotAnim::DAMAGE_FLG stage;
        int icon;
    };
    using D = PotAnim::DAMAGE_FLG;
    // The rows sit around the places where the two scales part: 60 and 50 share a stage but differ
    // in icon, while 34 and 30 share an icon but differ in stage.
    for (Row r : {Row{100, D::None, 0}, Row{66, D::Damage1, 0}, Row{60, D::Damage1, 0}, Row{50, D::Damage1, 1},
                  Row{34, D::Damage1, 1}, Row{30, D::Damage2, 1}, Row{25, D::Damage2, 2}}) {
        // With a maximum of 1000 one percent is 10 points, so the integer division is exact: 66
        // gives 660.
        pot->SetHP(max * r.percent / 100);
        hp->HPSet(max * r.percent / 100);
        EXPECT_EQ(pot->currentDamage, r.stage) << r.percent;
        EXPECT_EQ(hp->currentStat, r.icon) << r.percent;
        EXPECT_EQ(hp->hpPercent->text, std::to_string(r.percent) + "%");
    }
    EXPECT_EQ(hp->potPic->sprite, hp->damage2Pot);
    // Damage can overshoot zero; the read-out stops at 0% and shows no negative number.
    hp->HPSet(-5);
    EXPECT_EQ(hp->hpPercent->text, "0%");
}

TEST_F(BoardFixture, DeadBreaksThePotThenTheGameOverPopupOpensWithTheGain) {
    BuildToBattle();
    Neutral();
    // This finger stays down until the last lines of the test, so the defeat itself has to end the
    // drag, without a release.
    Down(Cell(2, 2));
    bm->gotMP = 77;
    bm->GameoverSet();
    h.Step();
    EXPECT_FALSE(board->isMerging);  // the drag ended
    EXPECT_EQ(board->potAnim->currentStep, PotAnim::Step::PotBreak);
    // One step has already run. After 50 more the bat is still shown, and the step after that
    // hides it and starts the demon lord's fall, so the checks pin the moment to a single step.
    h.Step(50);
    EXPECT_TRUE(board->bat->activeSelf());
    h.Step();
    EXPECT_EQ(board->potBreakSoundCnt, GameMain::POT_BREAK_TIMING);
    EXPECT_FALSE(board->bat->activeSelf());
    EXPECT_EQ(board->maouAnim->currentStep, MaouAnim::Step::MaouFall);
    // The occupants are grey before the popup opens: the two flags are awaited in that order, each
    // for at most 300 steps.
    ASSERT_TRUE(h.StepUntil([this] { return board->isOnceGameoverCheck; }, 30 * 10));
    EXPECT_LT(Occ(0, 0)->currentColor.r, 0.6f);
    ASSERT_TRUE(h.StepUntil([this] { return board->isOnceGameoverPop; }, 30 * 10));
    EXPECT_TRUE(board->blackBG->enabled());
    // The dark background comes first; the popup's own start follows within the next 1.1 s.
    EXPECT_FALSE(board->popGameover->isGameoverStart);
    h.StepSeconds(1.1);
    EXPECT_TRUE(board->popGameover->isGameoverStart);
    EXPECT_EQ(board->popGameover->mpManagerGotMP->magicPowerText->text, "77");
    h.TouchUp(Screen(Cell(2, 2)));
    h.Step();
}

TEST_F(BoardFixture, ClearGreysTheBoardOpensTheClearPopupAndPosesTheDemonLord) {
    BuildToBattle();
    bm->gotMP = 120;
    bm->currentStat = GS::Clear;
    // A one-shot flag beside the state: the board takes it in the next step and lowers it, so the
    // clear sequence starts once.
    bm->isGameClear = true;
    h.Step();
    EXPECT_FALSE(bm->isGameClear);
    EXPECT_TRUE(board->popGameclear->isGameclearStart);
    EXPECT_LT(Occ(1, 1)->currentColor.r, 0.6f);
    // The popup shows the gain doubled: 120 becomes 240.
    EXPECT_EQ(board->popGameclear->mpManagerDoubleMP->magicPowerText->text, "240");
    ASSERT_TRUE(h.StepUntil([this] { return board->maouAnim->currentStep == MaouAnim::Step::MaouVictory; }, 30 * 5));
    EXPECT_FALSE(board->popGameclear->isMaouAnimStart);
    ASSERT_TRUE(h.StepUntil([this] { return board->popGameclear->resultBoard->activeSelf(); }, 30 * 10));
}

// A monster card of a challenge level-up can move a cap at any of its levels: the max panels
// are redrawn after every one.
TEST_F(BoardFixture, EveryMonsterCardRedrawsTheMaxPanels) {
    BuildToBattle();
    Neutral();
    Recipe(CID::Golem, 2);
    Set(2, 2, CID::Golem, 2);
    // Level 2 equals the cap of 2, so the max panel is right at first. Raising the cap to 3 leaves
    // it outdated until the level-up flag triggers a redraw.
    Panel(2, 2)->ChangeToMargeMaxPanel();
    Recipe(CID::Golem, 3);  // the cap moved
    ChaLvupData::prevLvupSkillType = Constants::SkillChallengeType::GolemUp;
    bm->isChallengeLvupUpdate = true;
    h.Step();
    EXPECT_FALSE(bm->isChallengeLvupUpdate);
    EXPECT_FALSE(Panel(2, 2)->isMaxShown());
    // Back to 2, the golem is at its cap again; this covers the other direction, a panel that has
    // to appear.
    Recipe(CID::Golem, 2);
    bm->isChallengeLvupUpdate = true;
    h.Step();
    EXPECT_TRUE(Panel(2, 2)->isMaxShown());
}

TEST_F(BoardFixture, AMonsterWithoutALookIsDraggedAsItsFoodWithOneLogLine) {
    BuildToBattle();
    Neutral();
    Recipe(CID::Slime, 5);  // a tampered recipe
    Set(2, 2, CID::Slime, 4);
    // No look exists for level 4, so the result is null and callers have to test for it.
    EXPECT_EQ(Occ(2, 2)->GetMonsterAnimation(), nullptr);
    Down(Cell(2, 2));
    // The drag falls back to the food picture although the cell holds level 4, so isMargeMonster
    // tells how the item is shown, not what it is.
    EXPECT_FALSE(board->isMargeMonster);
    auto* sr = board->margeFood->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(sr->enabled());
    EXPECT_EQ(sr->sprite, Occ(2, 2)->foodSlime);
    Up(Cell(2, 2));
    // A second pick-up meets the missing look again; the log must still hold one line for it, not
    // one per drag.
    Down(Cell(2, 2));
    Up(Cell(2, 2));
    int lines = 0;
    for (const auto& l : h.logs()) lines += l.text.find("has no look") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(BoardFixture, FullColourClearsTheLooksAddedColour) {
    BuildToBattle();
    Neutral();
    Set(1, 1, CID::Kinoko, 1);
    h.Step(2);
    auto* player = engine::SpriteAnimationPlayer::FindReady(Occ(1, 1)->GetMonsterAnimation());
    ASSERT_NE(player, nullptr);
    // Grey is put on the look as a subtractive added colour. Full white has nothing to take away,
    // so it must remove the added colour altogether.
    Occ(1, 1)->SetColor(0.5f, 0.5f, 0.5f, 1);
    EXPECT_TRUE(player->hasAddedColor());
    EXPECT_EQ(player->addedBlend(), engine::ColorBlend::Subtractive);
    Occ(1, 1)->SetColor(1, 1, 1, 1);
    EXPECT_FALSE(player->hasAddedColor());
}
