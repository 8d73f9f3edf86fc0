#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "game/battle/board/FoodPanel.h"
#include "game/battle/board/FoodsImage.h"
#include "game/battle/board/MargeAnimation.h"
#include "game/common/sound/SoundMain.h"

// Keeps the running merge effects, the one on the finger, and the merges of one drag (the
// chain), which decides the haptic feedback.
class MargeAnimManager : public engine::Component {
public:
    using Grid = std::array<std::array<engine::Ref<FoodPanel>, 5>, 5>;
    using FoodGrid = std::array<std::array<engine::Ref<FoodsImage>, 5>, 5>;

    // Running effects in start order; fusion effects are components of their own objects.
    std::vector<engine::Ref<MargeAnimation>> mAnimations;
    std::string margeAnimation;  // the effect template
    engine::Ref<SoundMain> soundM;
    engine::Ref<MargeAnimation> currentAnim;
    int currentX = -1;
    int currentY = -1;
    uint8_t chainCnt = 0;

    void AddMargeAnimation(engine::GameObject* margeObj, engine::GameObject* copyObjA, engine::GameObject* copyObjB,
                           Constants::CharacterID cidA, Constants::CharacterID cidB, int hitX, int hitY, int margeLv);
    void FoodSpawnAnimation(FoodsImage* foodsImage);
    void MargeUpdate(engine::Vector3 pos);
    void CheckAndRemoveAnim(int hitX, int hitY);
    void TapOutisAnimEnd(const Grid& panels, const FoodGrid& foodPanels);
    void TapOutAnimDelete();
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // Food-only effects are plain records, kept here.
    std::vector<std::unique_ptr<MargeAnimation>> foodOnly_;
    void Drop(size_t index);
};
