/*
 * Plays a battle by looking, choosing and touching in turn. Play reads the director's state on
 * each pass, and in Battle it calls Act, which tries its actions in a fixed order and stops at the
 * first that did something. An action picks cells, turns them into screen points and drives the
 * hand, whose calls step the game, so the board may change during any touch and is read again for
 * the next choice. The end is noticed by a hook run after each frame, not by the loop.
 */
#include "BattlePlayer.h"

#include "MergeChoice.h"


#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/board/GameMain.h"
#include "game/battle/board/PotHPManager.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/director/BattleManager.h"
#include "game/battle/skills/SkillButton.h"
#include "game/common/state/Main.h"
#include "game/common/tables/PowerUpData.h"

using GS = BattleManager::GameStat;

BattleResult BattlePlayer::Play() {
    result_ = {};
    board_ = engine::FindObjectOfType<GameMain>();
    bm_ = engine::FindObjectOfType<BattleManager>();
    if (!board_ || !bm_) return result_;
    engine::Ref<BattleManager> director = bm_;
    startFrame_ = hand_.frames();
    startTime_ = engine::Time::time;
    // A hook already on the hand is kept, run first in each frame, and put back when the loop
    // ends. The new hook captures this, so it must not stay on the hand after Play.
    auto previous = hand_.afterFrame;
    // Runs in frames stepped in the middle of a drag too, so the result is read in the very frame
    // the state turns to Clear or Over. It tests director and not bm_, since a raw pointer cannot
    // tell whether the object still exists.
    hand_.afterFrame = [this, director, previous] {
        if (previous) previous();
        if (!result_.finished && director &&
            (director->currentStat == GS::Clear || director->currentStat == GS::Over))
            Finish();
    };
    result_.potHPMax = PowerUpData::GetMaxHP();
    // The cap is looked at only between actions, so a battle can run past it by the length of one
    // action.
    while (!result_.finished && director && hand_.frames() - startFrame_ < options_.frameCap) {
        const GS s = bm_->currentStat;
        // Each branch that finds nothing to do waits some frames. Without that the game would not
        // step, the frame count would stand still and the loop would never end.
        if (s == GS::Tutorial) {
            if (!hand_.TapNamed("OK")) hand_.Wait(5);
        } else if (s == GS::Stop) {
            bool menuOpen = board_->currentOption != GameMain::OptionMode::None;
            if (menuOpen || !onStop || !onStop(hand_)) hand_.Wait(5);
        } else if (s == GS::Battle) {
            if (!Act()) hand_.Wait(6);
        } else {
            hand_.Wait(5);
        }
    }
    hand_.afterFrame = previous;
    // The battle was given up at the cap: finished and won stay false and gotMP stays 0, but the
    // other figures are filled in as they stand now.
    if (!result_.finished && director) {
        result_.frames = hand_.frames() - startFrame_;
        result_.gameSeconds = engine::Time::time - startTime_;
        result_.potHP = director->CurrentHP();
        result_.lastState = static_cast<int>(director->currentStat);
        if (Main::isChallengeBattle() && director->challengeBManager) result_.challengeLevel = director->challengeBManager->currentLv;
        result_.challengeMoney = director->gotChallengeMoney;
        if (Main::isChallengeBattle() && director->potHpManager) result_.potHPMax = director->potHpManager->maxHP;
    }
    return result_;
}

// Called from the hook once a battle: it sets finished first, and the hook tests that flag before
// calling.
void BattlePlayer::Finish() {
    result_.finished = true;
    result_.won = bm_->currentStat == GS::Clear;
    result_.frames = hand_.frames() - startFrame_;
    result_.gameSeconds = engine::Time::time - startTime_;
    result_.gotMP = bm_->gotMP;
    result_.potHP = bm_->CurrentHP();
    result_.lastState = static_cast<int>(bm_->currentStat);
    if (Main::isChallengeBattle() && bm_->challengeBManager) result_.challengeLevel = bm_->challengeBManager->currentLv;
    result_.challengeMoney = bm_->gotChallengeMoney;
    // A challenge's pot grows with its level-up cards: its maximum at the end.
    if (Main::isChallengeBattle() && bm_->potHpManager) result_.potHPMax = bm_->potHpManager->maxHP;
}

// The order matters: once finished is set, bm_ is not read.
bool BattlePlayer::InBattle() const { return !result_.finished && bm_->currentStat == GS::Battle; }

// Merging comes after both summons, so an undefended field gets its monster even while pairs wait.
// Potions come last, when no pair can merge.
bool BattlePlayer::Act() {
    if (options_.useSkills && UseSkill()) return true;
    if (SummonCapped()) return true;
    if (SummonWhenNeeded()) return true;
    if (MergeBestPair()) return true;
    if (UsePotion()) return true;
    return false;
}

// ----- reading the board -----

FoodsImage* BattlePlayer::Occ(int x, int y) const { return board_->foodsImage[x][y].get(); }

// Index 7, for example, is x 2, y 1.
void BattlePlayer::ReadCells(FoodsImage* (&occ)[25]) const {
    for (int a = 0; a < 25; ++a) occ[a] = Occ(a % 5, a / 5);
}

bool BattlePlayer::CanMerge(Constants::CharacterID food, int level) const { return board_->MargeCheck(food, level, false); }

engine::Vector3 BattlePlayer::Cell(int x, int y) const { return board_->foodPanels[x][y]->transform()->position(); }

// A press a little below the cell's centre: the item is shown above the finger, so it then
// stands over its own cell and not over the one above.
engine::Vector2 BattlePlayer::PressPoint(int x, int y) const {
    return PlayerHand::ScreenOf(board_->camera.get(), Cell(x, y) - engine::Vector3(0, 0.5f * board_->fingerCheckY, 0));
}

// The finger point that shows the dragged item over a cell.
engine::Vector2 BattlePlayer::OverPoint(int x, int y) const {
    return PlayerHand::ScreenOf(board_->camera.get(), Cell(x, y) - engine::Vector3(0, board_->fingerCheckY, 0));
}

// A point 1.6 world units above the middle cell of row 0, used as the place to let go of a monster
// that is to be summoned.
engine::Vector2 BattlePlayer::OffBoard() const {
    return PlayerHand::ScreenOf(board_->camera.get(), Cell(2, 0) + engine::Vector3(0, 1.6f, 0));
}

int BattlePlayer::EmptyCells() const {
    int n = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) n += !Occ(x, y)->isActive;
    return n;
}

// Null and dead controllers are left out, so a side whose fighters have all fallen counts as 0.
int BattlePlayer::FieldCount(bool players) const {
    int n = 0;
    for (const auto& c : bm_->controllers)
        if (c && !c->isDead && c->GetisPlayer() == players) ++n;
    return n;
}

// ----- actions -----

bool BattlePlayer::UseSkill() {
    // A skill is kept while no living enemy is on the field.
    if (!bm_->isCameraMoveOK() || FieldCount(false) == 0) return false;
    for (SkillButton* b : bm_->Buttons()) {
        if (!b || !b->checkisGetParty() || !b->GetisSkillCanUse()) continue;
        // A ready button that something covers is passed over, and the next one gets its chance.
        if (hand_.TapIfReachable(b->gameObject())) {
            ++result_.skills;
            return true;
        }
    }
    return false;
}

// The item must be picked up and carried out before the release, hence three separate touches. The
// caller has already checked that the cell holds a monster.
void BattlePlayer::Summon(int x, int y) {
    hand_.Down(PressPoint(x, y));
    hand_.Move(OffBoard());
    hand_.Up(OffBoard());
    ++result_.summons;
}

bool BattlePlayer::SummonCapped() {
    int bx = -1, by = -1, best = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            FoodsImage* f = Occ(x, y);
            if (!f->isActive || !f->isMonster || !board_->isMargeMaxCheck(f->currentFoodID, f->margeLv)) continue;
            // Strictly greater, so among equals the first in row order wins: levels 3, 5, 5 give
            // the first 5.
            if (f->margeLv > best) best = f->margeLv, bx = x, by = y;
        }
    if (bx < 0) return false;
    Summon(bx, by);
    return true;
}

// A monster goes out before its cap when the board is full with nothing to merge, or when
// heroes walk on a field the player's side has left empty.
bool BattlePlayer::SummonWhenNeeded() {
    bool full = EmptyCells() == 0;
    bool undefended = FieldCount(true) == 0 && FieldCount(false) > 0;
    if (!full && !undefended) return false;
    // A full board with a pair left answers false even when the field is undefended, so
    // MergeBestPair, next in Act, can free a cell. An undefended field with room on the board
    // skips this check.
    if (full) {
        FoodsImage* occ[25];
        ReadCells(occ);
        if (MergeChoice::AnyPair(occ, [this](auto food, int level) { return CanMerge(food, level); })) return false;
    }
    int bx = -1, by = -1, best = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            FoodsImage* f = Occ(x, y);
            if (f->isActive && f->isMonster && f->margeLv > best) best = f->margeLv, bx = x, by = y;
        }
    // No monster at all, as on a board full of food: Act goes on to its later actions.
    if (bx < 0) return false;
    Summon(bx, by);
    return true;
}

bool BattlePlayer::MergeBestPair() {
    // The board does not change while the pair is chosen: read the cells once.
    FoodsImage* occ[25];
    ReadCells(occ);
    // The score is ten times the level, plus 5 for food with a matching first-level monster
    // elsewhere. A pair of level-2 monsters (20) thus goes before level-1 food with that bonus
    // (15).
    const MergeChoice pick = MergeChoice::Pick(occ, [this](auto food, int level) { return CanMerge(food, level); });
    const int from = pick.from, to = pick.to;
    if (from < 0) return false;
    hand_.Down(PressPoint(from % 5, from / 5));
    // The press picked nothing up. The finger is lifted where it went down, and the answer is true
    // because frames have passed and the state should be read again.
    if (!board_->isMerging || !board_->Picked()) {
        hand_.Up(PressPoint(from % 5, from / 5));
        return true;
    }
    // The merge takes place under the moving finger, without a release. The result stays picked,
    // and Chain carries it on or lets it go.
    hand_.Move(OverPoint(to % 5, to / 5));
    if (board_->Picked() && board_->Picked()->isMonster) ++result_.merges;
    Chain();
    return true;
}

// Makes at most four further moves with the item on the finger. A battle that ends during the drag
// stops the loop, and the release at the bottom still lifts the finger.
void BattlePlayer::Chain() {
    for (int guard = 0; guard < 4 && InBattle(); ++guard) {
        FoodsImage* cur = board_->Picked();
        if (!cur) return;
        if (cur->isMonster && board_->isMargeMaxCheck(cur->currentFoodID, cur->margeLv)) {
            hand_.Move(OffBoard());
            hand_.Up(OffBoard());
            ++result_.summons;
            return;
        }
        int next = -1;
        for (int c = 0; c < 25 && next < 0; ++c) {
            FoodsImage* fc = Occ(c % 5, c / 5);
            // The held item's own cell is skipped, or it would be found equal to itself.
            if (c == board_->foodNoX + 5 * board_->foodNoY) continue;
            if (fc->FoodisSame(*cur) && board_->MargeCheck(fc->currentFoodID, fc->margeLv, false)) next = c;
        }
        if (next < 0) break;
        const int level = cur->margeLv;
        hand_.Move(OverPoint(next % 5, next / 5));
        FoodsImage* now = board_->Picked();
        // Only a higher level proves the merge: from 2 to 3 counts and the chain goes on, while an
        // unchanged 2 ends it.
        if (!now || now->margeLv <= level) break;
        ++result_.merges;
    }
    // Released where it is shown: over its own cell, to which it flies home.
    if (board_->foodNoX >= 0)
        hand_.Up(OverPoint(board_->foodNoX, board_->foodNoY));
    else
        hand_.Up(OffBoard());
}

// Takes the first potion in row order and the highest monster that the board's check, asked with
// its potion flag set, lets rise.
bool BattlePlayer::UsePotion() {
    int px = -1, py = -1;
    for (int y = 0; y < 5 && px < 0; ++y)
        for (int x = 0; x < 5 && px < 0; ++x)
            if (Occ(x, y)->isActive && Occ(x, y)->isPosion) px = x, py = y;
    if (px < 0) return false;
    int tx = -1, ty = -1, best = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            FoodsImage* f = Occ(x, y);
            if (f->isActive && f->isMonster && board_->MargeCheck(f->currentFoodID, f->margeLv, true) && f->margeLv > best)
                best = f->margeLv, tx = x, ty = y;
        }
    // With no monster to raise, the potion stays on the board and Act reports that nothing was
    // done.
    if (tx < 0) return false;
    hand_.Down(PressPoint(px, py));
    hand_.Move(OverPoint(tx, ty));
    hand_.Up(OverPoint(tx, ty));
    ++result_.merges;
    return true;
}
