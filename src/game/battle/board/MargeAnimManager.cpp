/*
 * Runs merge and spawn effects from creation to removal: new ones are appended to mAnimations,
 * FixedUpdate steps them, and Drop takes out the finished ones. The list mixes two kinds of
 * ownership, since a merge effect lives on its own scene object while a food-only effect is a
 * plain record held by foodOnly_. currentAnim with currentX and currentY marks the effect that
 * follows the finger. A release either hands that effect to its cell or finishes it at once, and
 * both ways reset the chain count.
 */
#include "game/battle/board/MargeAnimManager.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MargeAnimManager::AddMargeAnimation(engine::GameObject* margeObj, engine::GameObject* copyObjA,
                                         engine::GameObject* copyObjB, Constants::CharacterID cidA,
                                         Constants::CharacterID cidB, int hitX, int hitY, int margeLv) {
    // Raised before it is passed on, so the first merge of a drag hands over 1. The effect
    // vibrates for 1 to 3, so a fourth merge in the same drag stays still.
    ++chainCnt;
    currentX = hitX;
    currentY = hitY;
    engine::GameObject* go = margeAnimation.empty() ? nullptr : engine::Instantiate(margeAnimation, transform());
    MargeAnimation* anim = go ? go->GetComponent<MargeAnimation>() : nullptr;
    if (!anim) {
        // Without the template the copies are not needed: the merge itself has happened.
        if (go) engine::Object::Destroy(go);
        for (engine::GameObject* c : {copyObjA, copyObjB})
            if (c) engine::Object::Destroy(c);
        if (margeObj) margeObj->SetActive(true);
        if (soundM) soundM->SEMarge(margeLv);
        return;
    }
    if (margeObj) go->transform()->SetPosition(margeObj->transform()->position());
    anim->deltaTime = static_cast<float>(engine::Time::fixedDeltaTime);
    anim->setFoodAndEffect(margeObj, copyObjA, copyObjB, cidA, cidB, chainCnt, hitX, hitY);
    mAnimations.push_back(anim);
    if (soundM) soundM->SEMarge(margeLv);
    currentAnim = anim;
}

// The record has no scene object, so nothing may ask for its transform. Moving the unique_ptr into
// foodOnly_ leaves the record at the same address, which keeps the pointer listed just before
// valid.
void MargeAnimManager::FoodSpawnAnimation(FoodsImage* foodsImage) {
    auto record = std::make_unique<MargeAnimation>();
    record->deltaTime = static_cast<float>(engine::Time::fixedDeltaTime);
    record->setFoodOnly(foodsImage);
    mAnimations.push_back(record.get());
    foodOnly_.push_back(std::move(record));
}

void MargeAnimManager::MargeUpdate(engine::Vector3 pos) {
    if (MargeAnimation* a = currentAnim.get()) a->transform()->SetPosition(pos);
}

void MargeAnimManager::Drop(size_t index) {
    MargeAnimation* a = mAnimations[index].get();
    // Forgetting the finger's effect here keeps a later release from moving an effect that is
    // gone.
    if (a && currentAnim == a) {
        currentAnim = nullptr;
        currentX = -1;
        currentY = -1;
    }
    mAnimations.erase(mAnimations.begin() + static_cast<std::ptrdiff_t>(index));
    if (!a) return;
    // Erasing the owner frees a food-only record, so this branch must return before the lines
    // below, which need a scene object.
    auto owned = std::find_if(foodOnly_.begin(), foodOnly_.end(), [a](const auto& p) { return p.get() == a; });
    if (owned != foodOnly_.end()) {
        foodOnly_.erase(owned);
        return;
    }
    a->remove();
    engine::Object::Destroy(a->gameObject());
}

void MargeAnimManager::FixedUpdate() {
    const float dt = static_cast<float>(engine::Time::fixedDeltaTime);
    for (size_t i = 0; i < mAnimations.size(); ++i)
        if (MargeAnimation* a = mAnimations[i].get()) {
            a->deltaTime = dt;
            a->AnimUpdate();
        }
    // Walks backwards because Drop erases: if index 1 of 3 is finished, the old index 2 slides
    // into its place and has already been checked.
    for (size_t i = mAnimations.size(); i-- > 0;)
        if (!mAnimations[i] || mAnimations[i]->isAnimEnd()) Drop(i);
}

// Finishes each merge effect on the cell at once, leaving its look at full size; food-only effects
// are passed over and keep running.
void MargeAnimManager::CheckAndRemoveAnim(int hitX, int hitY) {
    for (size_t i = mAnimations.size(); i-- > 0;) {
        MargeAnimation* a = mAnimations[i].get();
        if (!a || a->currentPhase == MargeAnimation::Phase::FoodOnlySpawn || !a->isCheckAnimPanel(hitX, hitY)) continue;
        a->AnimationSkip();
        Drop(i);
    }
}

void MargeAnimManager::TapOutisAnimEnd(const Grid& /*panels*/, const FoodGrid& foodPanels) {
    chainCnt = 0;
    MargeAnimation* a = currentAnim.get();
    // The range check guards the array access below, as -1 means that no cell is recorded.
    if (a && currentX >= 0 && currentY >= 0 && currentX < 5 && currentY < 5) {
        a->TweenRemove();
        if (FoodsImage* occ = foodPanels[static_cast<size_t>(currentX)][static_cast<size_t>(currentY)].get()) {
            a->transform()->SetParent(occ->transform(), true);
            a->transform()->localPosition = {0, 0, 0};
            a->SpawnMargeObjChange(occ);
        }
    }
    currentAnim = nullptr;
    currentX = -1;
    currentY = -1;
}

void MargeAnimManager::TapOutAnimDelete() {
    chainCnt = 0;
    if (currentAnim && currentX >= 0) CheckAndRemoveAnim(currentX, currentY);
    // Drop has already cleared these if it removed the finger's effect; this covers the case where
    // no effect matched the cell.
    currentAnim = nullptr;
    currentX = -1;
    currentY = -1;
}

void MargeAnimManager::OnDestroy() {
    for (auto& ref : mAnimations)
        if (MargeAnimation* a = ref.get(); a && a->currentPhase != MargeAnimation::Phase::FoodOnlySpawn) a->remove();
    // The list is emptied before the records it points to are freed.
    mAnimations.clear();
    foodOnly_.clear();
}
