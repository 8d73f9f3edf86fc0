#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The vanish effect of a fallen board monster: made with `new` and stepped by the director,
// which destroys it once it reports AnimEnd.
class EffectController : public engine::Component {
public:
    enum class AnimStat : int { None = 0, AnimPreparation = 1, AnimPlaying = 2, AnimEnd = 3 };

    std::vector<std::string> AnimationList = std::vector<std::string>(1);  // template names
    engine::Ref<engine::GameObject> mEffectAnim;
    AnimStat currentAnimStat = AnimStat::None;

    // `frames`: the director's vanish templates (the first is used).
    void AnimationStart(const std::vector<std::string>& frames, float x, float y);
    void SelfUpdate();
    void AnimStart();
    bool IsAnimationPlay() const;
    bool isAnimEnd() const { return currentAnimStat == AnimStat::AnimEnd; }
    void OnDestroy() override;
};
