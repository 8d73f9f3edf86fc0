/*
 * Keeps what one cell holds and draws it, either with its own sprite or with a child look made
 * from a template. FoodSet and FoodSetRandom fill the cell, StatusMergeUp turns it into a monster
 * or raises its level, and StatusClear empties it. A new look can't play at once, so
 * isAnimScriptSet makes FixedUpdate wait for its player. The same fixed step runs the flight home
 * that MoveBackStart begins, and it rests when neither job is pending.
 */
#include "game/battle/board/FoodsImage.h"

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/util/KUtil.h"

using CID = Constants::CharacterID;

void FoodsImage::Initialize(CharaAnmations* looks) {
    charaAnim = looks;
    foodImages = {};
    // The table is indexed by the id's own value, so GetFoodSprite can look a sprite up directly.
    // Entry 0 stays null.
    foodImages[static_cast<size_t>(CID::Slime)] = foodSlime;
    foodImages[static_cast<size_t>(CID::Skelton)] = foodSkelton;
    foodImages[static_cast<size_t>(CID::Kinoko)] = foodKinoko;
    foodImages[static_cast<size_t>(CID::Golem)] = foodGolem;
    foodImages[static_cast<size_t>(CID::Witch)] = foodWitch;
    foodImages[static_cast<size_t>(CID::Dragon)] = foodDragon;
    if (!currentImage) currentImage = GetComponent<engine::SpriteRenderer>();
    startPos = transform()->position();
}

void FoodsImage::DragInitialize() {
    if (!currentImage) currentImage = GetComponent<engine::SpriteRenderer>();
}

void FoodsImage::FoodSetRandom() {
    SetImageEnable(true);
    // The draw runs from 0 to 100: 1.5 gives a potion, 2 or more a random character food.
    if (KUtil::GetFloatRandom(0, 100) < 2) {
        currentFoodID = CID::Potion;
        SetImage(foodPotion);
        isPosion = true;
    } else {
        FoodSet(Constants::RandomPlayerCharacterID());
    }
    isActive = true;
}

void FoodsImage::FoodSet(CID id) {
    currentFoodID = id;
    isPosion = id == CID::Potion;
    SetImage(GetFoodSprite());
    SetImageEnable(true);
    isActive = true;
}

engine::SpritePtr FoodsImage::GetFoodSprite() const {
    if (currentFoodID == CID::Potion) return foodPotion;
    const int i = static_cast<int>(currentFoodID);
    if (i >= 1 && i <= Constants::PLAYER_CHARACTER_MAX) return foodImages[static_cast<size_t>(i)];
    return nullptr;
}

// Not symmetric, because the argument is the item being dropped. A potion may be dropped on a
// monster, but nothing may be dropped on a potion. Other items need the same id, level and kind,
// so a level 1 monster doesn't match a level 2 one.
bool FoodsImage::FoodisSame(const FoodsImage& dragged) const {
    if (!isActive || !dragged.isActive) return false;
    if (dragged.isPosion) return isMonster;
    if (isPosion) return false;
    return currentFoodID == dragged.currentFoodID && margeLv == dragged.margeLv && isMonster == dragged.isMonster;
}

void FoodsImage::DestroyLook() {
    if (monsterSetAnimation) engine::Object::Destroy(monsterSetAnimation.get());
    monsterSetAnimation = nullptr;
    isAnimScriptSet = false;
}

void FoodsImage::StatusClear() {
    // MergeToMonster has already switched the sprite off for a monster with a look, so removing
    // the look is enough to leave the cell blank.
    if (monsterSetAnimation) DestroyLook();
    else if (isPosion) SetImageEnable(false);
    isActive = false;
    isMonster = false;
    isPosion = false;
    margeLv = 0;
}

// The order matters: the level goes up first because the template is chosen by it, and the old
// look goes before MergeToMonster, which returns early while one exists.
void FoodsImage::StatusMergeUp() {
    isMonster = true;
    ++margeLv;
    DestroyLook();
    MergeToMonster();
}

void FoodsImage::StatusPosionUp() { ++margeLv; }

std::string FoodsImage::LookTemplate() const {
    if (!charaAnim) return "";
    return charaAnim->GetAnimationList(currentFoodID, margeLv);
}

void FoodsImage::MergeToMonster() {
    const std::string name = LookTemplate();
    if (monsterSetAnimation) return;
    if (name.empty()) {
        // A level without a look (only a tampered save gets here): the food sprite stays, and
        // the board says so when it is dragged.
        return;
    }
    engine::GameObject* look = engine::FigureLibrary::Instantiate(name, transform());
    if (!look) return;
    look->transform()->localScale = GetMonsterScale();
    const engine::Vector3 offset = GetMonsterPos();
    look->transform()->localPosition = {offset.x, offset.y, 0};
    monsterSetAnimation = look;
    // The sprite is hidden only once a look exists, so a failed Instantiate leaves the food
    // picture visible.
    SetImageEnable(false);
    isAnimScriptSet = true;
    SetFrameCallsResting(engine::kFixedUpdateCall, false);
}

engine::Vector3 FoodsImage::MonsterScale(CID id) {
    switch (id) {
    case CID::Golem: return {0.0075f, 0.0075f, 1};
    case CID::Witch: return {0.007f, 0.007f, 1};
    case CID::Dragon: return {0.0042f, 0.0042f, 1};
    default: return {0.01f, 0.01f, 1};
    }
}

engine::Vector3 FoodsImage::MonsterPos(CID id) {
    switch (id) {
    case CID::Slime:
    case CID::Kinoko: return {0, 0.15f, 0};
    case CID::Skelton: return {0, 0.07f, 0};
    case CID::Golem: return {0, 0.1f, 0};
    case CID::Witch: return {-0.02f, 0.25f, 0};
    case CID::Dragon: return {0, 0.05f, 0};
    default: return {0, 0, 0};
    }
}

// Does nothing while the look's player isn't ready. SetColor has stored the colour by then, and
// FixedUpdate calls this again when the player appears.
void FoodsImage::ApplyLookColor() const {
    auto* player = monsterSetAnimation ? engine::SpriteAnimationPlayer::FindReady(monsterSetAnimation.get()) : nullptr;
    if (!player) return;
    const engine::Color c = currentColor;
    // Full colour clears the added colour: a subtractive white would turn the look black.
    if (c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1) player->ClearAddedColor();
    else player->SetAddedColor(c, engine::ColorBlend::Subtractive);
}

void FoodsImage::SetColor(float r, float g, float b, float a) {
    currentColor = engine::Color(r, g, b, a);
    if (currentImage) currentImage->color = currentColor;
    ApplyLookColor();
}

void FoodsImage::AnimationVisible(bool visible) {
    if (monsterSetAnimation) monsterSetAnimation->SetActive(visible);
}

void FoodsImage::AnimationChange(Constants::AnimationPattern pattern) {
    auto* player = monsterSetAnimation ? engine::SpriteAnimationPlayer::FindReady(monsterSetAnimation.get()) : nullptr;
    if (!player) return;
    const bool once = pattern == Constants::AnimationPattern::Damage || pattern == Constants::AnimationPattern::Attack;
    player->Play(AnimationName::GetAnimationName(currentFoodID, pattern), once ? 1 : 0);
}

void FoodsImage::MoveBackStart() {
    // A restart during a flight or bounce first completes the tweens on this transform and
    // restores scale 1, so the new flight doesn't begin with a half-grown item.
    if (moveBackStat != MoveBackStat::None) {
        engine::Tweens::CompleteByTarget(transform());
        transform()->localScale = {1, 1, transform()->localScale.z};
    }
    moveBackStat = MoveBackStat::Move;
    SetFrameCallsResting(engine::kFixedUpdateCall, false);
}

void FoodsImage::StartPosReset() {
    startPos = transform()->position();
}

void FoodsImage::FixedUpdate() {
    // Runs once per look: the flag drops as soon as the player is found, then the walk starts and
    // the stored colour is applied.
    if (isAnimScriptSet && monsterSetAnimation) {
        if (auto* player = engine::SpriteAnimationPlayer::FindReady(monsterSetAnimation.get())) {
            isAnimScriptSet = false;
            monsterSetAnimation->SetActive(true);
            player->Play(AnimationName::GetAnimationName(currentFoodID, Constants::AnimationPattern::Walk), 0);
            player->sortingOrder = 15;
            ApplyLookColor();
        }
    }
    engine::Transform* t = transform();
    switch (moveBackStat) {
    case MoveBackStat::Move: {
        const engine::Vector3 pos = t->position();
        const engine::Vector3 d = pos - startPos;
        // Each step keeps 80% of the remaining way, so a distance of 1 becomes 0.8, then 0.64.
        // Scaling alone would never reach zero, so at 0.1 or less the item snaps to startPos and
        // shrinks to half size for the bounce.
        const engine::Vector3 next = d * 0.8f;
        if (next.Magnitude() <= 0.1f) {
            t->SetPosition(startPos);
            t->localScale = {0.5f, 0.5f, t->localScale.z};
            moveBackStat = MoveBackStat::Poyon1;
        } else {
            t->SetPosition(startPos + next);
        }
        t->localPosition.z = 0;
        break;
    }
    case MoveBackStat::Poyon1: {
        // Grows from 0.5 to 0.8, 1.1 and then 1.4, which is cut to 1.2 and ends this phase.
        float s = t->localScale.x + 0.3f;
        if (s >= 1.2f) {
            s = 1.2f;
            moveBackStat = MoveBackStat::Poyon2;
        }
        t->localScale = {s, s, t->localScale.z};
        break;
    }
    case MoveBackStat::Poyon2: {
        // Settles from 1.2 through 1.1 back to 1, clamped so that the item doesn't end up smaller
        // than normal.
        float s = t->localScale.x - 0.1f;
        if (s <= 1) {
            s = 1;
            moveBackStat = MoveBackStat::None;
        }
        t->localScale = {s, s, t->localScale.z};
        break;
    }
    default: break;
    }
    // No look waiting to start and no move back: nothing to do until MergeToMonster or
    // MoveBackStart puts the call back.
    if (!isAnimScriptSet && (moveBackStat == MoveBackStat::None || moveBackStat == MoveBackStat::End))
        SetFrameCallsResting(engine::kFixedUpdateCall, true);
}
