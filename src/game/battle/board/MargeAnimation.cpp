/*
 * Plays a merge as a chain of tweens: setFoodAndEffect slides two look copies apart, FusionStart
 * pulls them together while they shrink, and MonsterSpawn destroys them and grows the merged look.
 * Alongside, AnimUpdate is called from outside once per step to turn and scale the lights, and it
 * ends the effect when lights and growth are both finished. setFoodOnly prepares a simpler mode in
 * which AnimUpdate just scales an occupant up. Tween callbacks hold a Ref to the effect, because
 * it can be destroyed before they run.
 */
#include "game/battle/board/MargeAnimation.h"

#include <algorithm>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/common/state/Main.h"

using engine::Vector3;

namespace {
// Lower than the 105 given to the spawn figure, so that figure is drawn over the copies.
constexpr int kCopyOrder = 101;
}  // namespace

// Brings looks authored at very different scales into one range, judged by x alone: 0.02 becomes
// 2, 5 becomes 0.05, and 1 stays as it is. z is kept.
Vector3 MargeAnimation::EffectScale(Vector3 s) {
    if (s.x <= 0.03f) return {s.x * 100, s.y * 100, s.z};
    if (s.x > 4) return {s.x * 0.01f, s.y * 0.01f, s.z};
    return s;
}

// Takes over the two copies, which become children and are destroyed by MonsterSpawn or remove.
// The merged look is only hidden and shown again later; this class never destroys it.
void MargeAnimation::setFoodAndEffect(engine::GameObject* merged, engine::GameObject* copyObjA,
                                      engine::GameObject* copyObjB, Constants::CharacterID /*cidA*/,
                                      Constants::CharacterID cidB, int chainCnt, int setPanelX, int setPanelY) {
    engine::Transform* self = transform();
    // An empty template name leaves the part null. Later steps check for that, and AnimUpdate
    // counts a missing light as finished, so the effect still ends.
    if (!baseLightEffect.empty()) lightEffect = engine::Instantiate(baseLightEffect, self);
    if (lightEffect) lightEffect->transform()->localPosition = {0, 0, 1};
    if (!baseSpawnAnim.empty()) spawnAnim = engine::FigureLibrary::Instantiate(baseSpawnAnim, self);
    if (spawnAnim) spawnAnim->transform()->localPosition = {0, 0, 1};
    if (chainCnt >= 1 && chainCnt <= 3) Main::VibrateStart(platform::HapticPatterns::PresetType::MediumImpact);
    panelX = setPanelX;
    panelY = setPanelY;
    if (lightEffect) {
        if (engine::Transform* a = lightEffect->transform()->Find("light1")) lightInEffectA = a->gameObject();
        if (engine::Transform* b = lightEffect->transform()->Find("light2")) lightInEffectB = b->gameObject();
    }
    foodA = copyObjA;
    foodB = copyObjB;
    for (engine::GameObject* copy : {copyObjA, copyObjB})
        if (copy) {
            copy->transform()->SetParent(self, false);
            copy->transform()->localScale = EffectScale(copy->transform()->localScale);
        }
    // This factor comes on top of EffectScale: an x of 5 went to 0.05 above and returns to 5 here.
    // It must run before foodStartScaleB is read below.
    if (foodB && cidB == Constants::CharacterID::Potion) {
        Vector3& s = foodB->transform()->localScale;
        s = {s.x * 100, s.y * 100, s.z};
    }
    if (foodA) foodStartScaleA = foodA->transform()->localScale;
    if (foodB) foodStartScaleB = foodB->transform()->localScale;
    // Target size for the fusion, a tenth of the normalised scale: a copy at 2 shrinks to 0.2.
    foodSmallScaleA = foodStartScaleA * 0.1f;
    foodSmallScaleB = foodStartScaleB * 0.1f;

    margeObj = merged;
    if (merged) {
        // MonsterSpawn reads this scale again, but a skip before that point restores the look from
        // the value stored here.
        monsterStartScale = merged->transform()->localScale;
        merged->SetActive(false);
    }
    for (engine::GameObject* copy : {foodA.get(), foodB.get()})
        if (copy) {
            copy->transform()->localPosition = {0, 0, 1};
            copy->SetActive(true);
        }
    // GrowLights adds to the current scale, so the lights have to start from 0. The spawn figure
    // stays invisible at 0 until its player is ready.
    for (engine::GameObject* o : {lightInEffectA.get(), lightInEffectB.get(), spawnAnim.get()})
        if (o) o->transform()->localScale = {0, 0, 1};
    posBase = {0, 0};
    currentPhase = Phase::FusionPreparation;

    if (foodA) engine::Tweens::MoveLocalX(foodA->transform(), -START_DISTANCE, TIME_FUSION_PRE).LinkTo(foodA.get());
    engine::Ref<MargeAnimation> self_ref = this;
    // Only the second copy's tween carries the sequence on, as both slides take the same time.
    // Without that copy no callback would come, so the next stage is called directly.
    if (foodB)
        engine::Tweens::MoveLocalX(foodB->transform(), START_DISTANCE, TIME_FUSION_PRE)
            .LinkTo(foodB.get())
            .SetId(EASING_ID)
            .OnComplete([self_ref] {
                if (self_ref) self_ref->FusionStart();
            });
    else
        FusionStart();
}

// Makes no objects and never touches this effect's own transform, so it also works on a record
// without a scene object. With a null food the effect is at its end from the start.
void MargeAnimation::setFoodOnly(FoodsImage* food) {
    foodImage = food;
    if (!food) {
        currentPhase = Phase::End;
        return;
    }
    engine::Transform* t = food->transform();
    // The target is 1 in x and y whatever the occupant's present scale is; only z is taken from
    // it.
    foodStartScaleA = {1, 1, t->localScale.z};
    t->localScale = {0, 0, 1};
    currentPhase = Phase::FoodOnlySpawn;
}

void MargeAnimation::FusionStart() {
    // Set here and not just in MonsterSpawn, because AnimUpdate runs the lights and the spawn
    // figure only in this phase, and they should start while the copies are still closing in.
    currentPhase = Phase::MonsterSpawn;
    isSpawnAnimPlay = true;
    if (foodA) {
        engine::Tweens::MoveLocalX(foodA->transform(), 0, TIME_FUSION_STA).LinkTo(foodA.get());
        engine::Tweens::Scale(foodA->transform(), foodSmallScaleA, TIME_FUSION_STA).LinkTo(foodA.get());
    }
    engine::Ref<MargeAnimation> self_ref = this;
    if (foodB) {
        engine::Tweens::MoveLocalX(foodB->transform(), 0, TIME_FUSION_STA).LinkTo(foodB.get());
        engine::Tweens::Scale(foodB->transform(), foodSmallScaleB, TIME_FUSION_STA)
            .LinkTo(foodB.get())
            .SetId(EASING_ID)
            .OnComplete([self_ref] {
                if (self_ref) self_ref->MonsterSpawn();
            });
    } else {
        MonsterSpawn();
    }
}

// Reached when the copies have met, or directly if there is no second copy. From here on
// SpawnMargeObjChange no longer swaps the look, since growInStarted_ is set.
void MargeAnimation::MonsterSpawn() {
    for (engine::GameObject* copy : {foodA.get(), foodB.get()})
        if (copy) engine::Object::Destroy(copy);
    foodA = nullptr;
    foodB = nullptr;
    currentPhase = Phase::MonsterSpawn;
    lightWeight = LIGHT_WIGHT_MAX;
    // The lights have been growing since FusionStart. Clearing the flags keeps their present size
    // and lets them rise to the peak from there.
    isScaleupReverseA = false;
    isScaleupReverseB = false;
    isMonsterSizeChanged = false;
    growInStarted_ = true;
    engine::GameObject* look = margeObj.get();
    if (!look) {
        // The look went away (the drag ended): nothing to grow, the effect may end.
        isMonsterSizeChanged = true;
        return;
    }
    look->SetActive(true);
    // An occupant is known only if the drag was released onto its cell before this point.
    if (margeOccupant) margeOccupant->AnimationVisible(true);
    // Read before the scale is zeroed on the next line, otherwise the tween would grow the look to
    // nothing.
    monsterStartScale = look->transform()->localScale;
    look->transform()->localScale = {0, 0, 1};
    engine::Ref<MargeAnimation> self_ref = this;
    // The handle is kept so that AnimationSkip can kill the tween and TweenRemove can complete it.
    // OutBack overshoots the target slightly before settling.
    growIn_ = engine::Tweens::Scale(look->transform(), monsterStartScale, TIME_FUSION_MONSTER_SIZECHANGE)
                  .SetEase(engine::Ease::OutBack)
                  .SetId(EASING_ID)
                  .LinkTo(look)
                  .OnComplete([self_ref] {
                      if (self_ref) self_ref->isMonsterSizeChanged = true;
                  });
}

// Both lights grow linearly to their peak and shrink back to 0, with y derived from x to keep the
// proportions. If deltaTime is a quarter of the size-up time, a light starting at 0 peaks on the
// fourth call.
void MargeAnimation::GrowLights() {
    const float dt = deltaTime;
    if (engine::GameObject* a = lightInEffectA.get()) {
        Vector3& s = a->transform()->localScale;
        const float rate = LIGHT_SCALE_A.x * dt / TIME_FUSION_LIGHTA_SIZEUP;
        float v = s.x;
        if (!isScaleupReverseA) {
            v += rate;
            if (v >= LIGHT_SCALE_A.x) {
                v = LIGHT_SCALE_A.x;
                isScaleupReverseA = true;
            }
        } else {
            // Clamping stops the light at exactly 0, which AnimUpdate takes as finished, and keeps
            // the scale from turning negative and mirroring it.
            v = std::max(0.0f, v - LIGHT_SCALE_A.x * dt / TIME_FUSION_LIGHTA_SIZEDOWN);
        }
        s = {v, v * LIGHT_SCALE_A.y / LIGHT_SCALE_A.x, 1};
    }
    if (engine::GameObject* b = lightInEffectB.get()) {
        Vector3& s = b->transform()->localScale;
        float v = s.x;
        if (!isScaleupReverseB) {
            v += LIGHT_SCALE_B.x * dt / TIME_FUSION_LIGHTB_SIZEUP;
            if (v >= LIGHT_SCALE_B.x) {
                v = LIGHT_SCALE_B.x;
                isScaleupReverseB = true;
            }
        } else if (lightWeight > 0) {
            // The second light holds its peak until lightWeight, counted in seconds, is used up,
            // and shrinks only after that.
            lightWeight -= dt;
        } else {
            v = std::max(0.0f, v - LIGHT_SCALE_B.x * dt / TIME_FUSION_LIGHTB_SIZEDOWN);
        }
        s = {v, v * LIGHT_SCALE_B.y / LIGHT_SCALE_B.x, 1};
    }
}

// The caller must set deltaTime first, as the manager does before each call. Once the phase is
// End, further calls change nothing.
void MargeAnimation::AnimUpdate() {
    if (currentPhase == Phase::FoodOnlySpawn) {
        FoodsImage* food = foodImage.get();
        if (!food) {
            currentPhase = Phase::End;
            return;
        }
        Vector3& s = food->transform()->localScale;
        // The step is a share of the target scale, capped so it lands exactly on it: with
        // deltaTime at a quarter of the spawn time, x goes 0.25, 0.5, 0.75, 1.
        const float x = std::min(foodStartScaleA.x, s.x + foodStartScaleA.x * deltaTime / TIME_FOODONLY_SPAWN);
        const float y = std::min(foodStartScaleA.y, s.y + foodStartScaleA.y * deltaTime / TIME_FOODONLY_SPAWN);
        s = {x, y, s.z};
        if (x >= foodStartScaleA.x && y >= foodStartScaleA.y) currentPhase = Phase::End;
        return;
    }
    if (currentPhase == Phase::End) return;
    // Look copies are made from their templates: their players, and so their sorting order
    // above the board, come a frame later.
    for (engine::GameObject* copy : {foodA.get(), foodB.get()})
        if (copy)
            if (auto* player = engine::SpriteAnimationPlayer::FindReady(copy); player && player->sortingOrder != kCopyOrder)
                player->sortingOrder = kCopyOrder;
    // The turn is a fixed 8 per call and does not use deltaTime, so its speed depends on how often
    // the effect is stepped.
    for (engine::GameObject* l : {lightInEffectA.get(), lightInEffectB.get()})
        if (l) l->transform()->localRotationZ += 8;
    if (currentPhase != Phase::MonsterSpawn) return;
    // Tried again on each step until the player exists; only then is the figure shown and started,
    // and clearing the flag keeps it from restarting.
    if (isSpawnAnimPlay && spawnAnim) {
        if (auto* player = engine::SpriteAnimationPlayer::FindReady(spawnAnim.get())) {
            spawnAnim->transform()->localScale = {1, 1, 1};
            player->Play("marge_2", 1);
            player->sortingOrder = 105;
            isSpawnAnimPlay = false;
        }
    }
    GrowLights();
    // A look destroyed during its grow-in (a chain or a release took it) ends it.
    if (growInStarted_ && !margeObj) isMonsterSizeChanged = true;
    // A size of 0 is not enough, since the lights also begin at 0; the reverse flag proves that
    // the peak has been passed.
    const bool aDone = !lightInEffectA || (isScaleupReverseA && lightInEffectA->transform()->localScale.x <= 0);
    const bool bDone = !lightInEffectB || (isScaleupReverseB && lightInEffectB->transform()->localScale.x <= 0);
    if (aDone && bDone && isMonsterSizeChanged) {
        VisInFoods();
        currentPhase = Phase::End;
    }
}

void MargeAnimation::SpawnMargeObjChange(FoodsImage* occupant) {
    // Before the grow-in has begun the effect takes the cell's own look: the dragged look it
    // was made with is destroyed by the release.
    if (!occupant || growInStarted_ || currentPhase == Phase::End || currentPhase == Phase::FoodOnlySpawn) return;
    margeOccupant = occupant;
    engine::GameObject* look = occupant->GetMonsterAnimation();
    margeObj = look;
    // Hidden so that the finished monster does not show in the cell while the copies are still
    // fusing; MonsterSpawn shows it again. An occupant without a look leaves margeObj null, and
    // MonsterSpawn then skips the growth.
    if (look) {
        monsterStartScale = look->transform()->localScale;
        look->SetActive(false);
    }
}

// Jumps to the final look without changing the phase, so the caller has to remove the effect
// afterwards, as CheckAndRemoveAnim does.
void MargeAnimation::AnimationSkip() {
    if (currentPhase == Phase::FoodOnlySpawn) {
        if (FoodsImage* food = foodImage.get())
            food->transform()->localScale = {foodStartScaleA.x, foodStartScaleA.y, food->transform()->localScale.z};
        return;
    }
    // Killed before the scale is written, so the tween cannot overwrite it. The completion flag is
    // then set by hand below.
    if (growIn_.IsActive()) growIn_.Kill();
    if (engine::GameObject* look = margeObj.get()) {
        look->transform()->localScale = monsterStartScale;
        look->SetActive(true);
    }
    isMonsterSizeChanged = true;
    VisInFoods();
}

// Completes the growth instead of killing it, so the look is left at full size. Before the growth
// has begun there is no active tween and nothing happens.
void MargeAnimation::TweenRemove() {
    if (growIn_.IsActive()) growIn_.Complete();
}

// Destroys just the parts this effect made or took over. Clearing the references makes a second
// call harmless.
void MargeAnimation::remove() {
    for (engine::GameObject* o : {lightEffect.get(), spawnAnim.get(), foodA.get(), foodB.get()})
        if (o) engine::Object::Destroy(o);
    lightEffect = nullptr;
    spawnAnim = nullptr;
    foodA = nullptr;
    foodB = nullptr;
}

// Does nothing for an effect still on the finger, because margeOccupant is set only by
// SpawnMargeObjChange on release.
void MargeAnimation::VisInFoods() {
    if (FoodsImage* occ = margeOccupant.get()) {
        if (!occ->gameObject()->activeSelf()) occ->gameObject()->SetActive(true);
        occ->AnimationVisible(true);
    }
}
