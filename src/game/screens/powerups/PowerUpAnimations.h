#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

// The demon lord and the bat of the power-up screen: their clips and the bat's flights.
class PowerUpAnimations : public engine::Component {
public:
    enum class AnimationPattern : uint8_t {
        MaouWait = 1,
        MaouStudy = 2,
        MaouVictory = 3,
        BatWait = 17,
        BatRecipeMove = 18,
    };

    std::vector<engine::Ref<engine::Transform>> movePointsObj;
    std::vector<engine::Vector3> movePoints;
    engine::Vector3 startPoint{0, 0, 0};
    static constexpr float VICTORY_POS_MOVE_Y = 30;
    AnimationPattern currentAnimPattern = AnimationPattern::MaouWait;
    bool isMoveEnd = false;
    bool isAnimationEnd = false;

    void Init();
    void AnimChange(AnimationPattern pattern);
    void BatAndRecipeMove(std::function<void()> func);
    void BatRecipeToMaou();
    void BatMoveBack();
    void BatMoveGoHome();
    void SetActive(bool isActive) { gameObject()->SetActive(isActive); }
    bool IsAnimationPlay() const;
    static std::string GetAnimationName(AnimationPattern pattern);

    void FixedUpdate() override;

private:
    engine::SpriteAnimationPlayer* Root() const;
    void SetScaleSign(bool positive);
    // A play asked for before the figure was ready, played once it is.
    bool pendingPlay_ = false;
};
