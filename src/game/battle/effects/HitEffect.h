#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/tables/Status.h"

// A character's three hit sparks, reused round robin.
class HitEffect : public engine::Component {
public:
    enum class EffectType : int { Small = 1, Middle = 2, Big = 3 };
    static constexpr int effectLength = 3;

    std::vector<engine::Ref<engine::GameObject>> animEffect;
    std::string AnimationBase = "hit_spark";  // spark template name
    int currentEffectCnt = 0;
    std::vector<EffectType> effectTypes = std::vector<EffectType>(effectLength, EffectType::Small);
    bool isInitCheck = false;
    std::array<bool, effectLength> isPlayings{};
    // Told whenever the set gets work for SelfUpdate (made, or a spark started).
    std::function<void()> onBusy;

    void EffectSpawns(const Status* status, engine::GameObject* parentFigure, bool isPlayer);
    void AnimationStart();
    void SelfUpdate();
    bool IsAnimationPlay(int index) const;
    // False once SelfUpdate has nothing left to do (every spark ready, none playing): it stays
    // so until EffectSpawns or AnimationStart (which tell onBusy).
    bool isBusy() const;
};
