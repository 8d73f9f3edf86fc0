#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "game/battle/board/FoodsImage.h"
#include "game/common/state/Constants.h"

// One running merge effect: two copies of the merged items converge and shrink, two lights
// swell and fade, and the merged monster grows in; or the scale-in of a respawned food.
class MargeAnimation : public engine::Component {
public:
    enum class Phase : uint8_t { FusionPreparation = 1, FusionStart = 2, MonsterSpawn = 3, FoodOnlySpawn = 16, End = 255 };
    static constexpr float LIGHT_WIGHT_MAX = 0.3f;
    static constexpr float START_DISTANCE = 50;
    static constexpr float TIME_FUSION_PRE = 0.15f;
    static constexpr float TIME_FUSION_STA = 0.15f;
    static constexpr float TIME_FUSION_LIGHTA_SIZEUP = 0.3f;
    static constexpr float TIME_FUSION_LIGHTB_SIZEUP = 0.3f;
    static constexpr float TIME_FUSION_LIGHTA_SIZEDOWN = 0.3f;
    static constexpr float TIME_FUSION_LIGHTB_SIZEDOWN = 0.4f;
    static constexpr float TIME_FUSION_MONSTER_SIZECHANGE = 0.3f;
    static constexpr float TIME_FOODONLY_SPAWN = 0.15f;
    static inline const std::string EASING_ID = "margeAnimation";

    std::string baseLightEffect;
    std::string baseSpawnAnim;
    engine::Ref<engine::GameObject> lightEffect;
    engine::Ref<engine::GameObject> lightInEffectA;
    engine::Ref<engine::GameObject> lightInEffectB;
    engine::Ref<engine::GameObject> spawnAnim;
    bool isSpawnAnimPlay = false;
    engine::Vector3 LIGHT_SCALE_A{150, 150, 1};
    engine::Vector3 LIGHT_SCALE_B{80, 80, 1};
    engine::Ref<engine::GameObject> foodA;
    engine::Ref<engine::GameObject> foodB;
    engine::Ref<FoodsImage> foodImage;
    engine::Vector3 foodStartScaleA, foodStartScaleB, foodSmallScaleA, foodSmallScaleB;
    engine::Vector3 monsterStartScale{1, 1, 1};
    bool isMonsterSizeChanged = false;
    engine::Vector2 posBase{0, 0};
    float lightWeight = 0;
    bool isScaleupReverseA = false;
    bool isScaleupReverseB = false;
    int panelX = -1;
    int panelY = -1;
    Phase currentPhase = Phase::FusionPreparation;
    // The merged monster's look; held weakly, so a destroyed look reads as empty.
    engine::Ref<engine::GameObject> margeObj;
    // The occupant whose look `margeObj` is, once bound to the cell (shown at the end).
    engine::Ref<FoodsImage> margeOccupant;
    // Step length used by AnimUpdate (the fixed step's delta time).
    float deltaTime = 1.0f / 30.0f;

    void setFoodAndEffect(engine::GameObject* margeObj, engine::GameObject* copyObjA, engine::GameObject* copyObjB,
                          Constants::CharacterID cidA, Constants::CharacterID cidB, int chainCnt, int setPanelX,
                          int setPanelY);
    void setFoodOnly(FoodsImage* food);
    void AnimUpdate();
    bool isCheckAnimPanel(int x, int y) const { return panelX == x && panelY == y; }
    bool isAnimEnd() const { return currentPhase == Phase::End; }
    void SpawnMargeObjChange(FoodsImage* occupant);
    void AnimationSkip();
    void TweenRemove();
    void remove();
    void VisInFoods();
    void FusionStart();
    void MonsterSpawn();
    void PhaseEnd() { currentPhase = Phase::End; }

private:
    static engine::Vector3 EffectScale(engine::Vector3 s);
    void GrowLights();
    engine::Tween growIn_;
    bool growInStarted_ = false;
};
