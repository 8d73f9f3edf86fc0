#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/common/state/Constants.h"

// A pool of floating damage numbers ("-12") under a canvas: made with `new` by the battle
// director (one pool over the pot, one over the characters) and stepped by it. Switched-off
// texts are reused before a new one is copied from the template; the pool never shrinks.
class DamageAnim : public engine::Component {
public:
    std::string AnimBase;  // text template name
    engine::Ref<engine::GameObject> parent;
    std::vector<engine::Ref<engine::Text>> animationTexts;
    std::vector<engine::Ref<engine::Outline>> textsOutline;
    std::vector<int> deleteTime;
    bool isRemove = false;
    bool isDelete = false;

    DamageAnim() = default;
    DamageAnim(std::string animBase, engine::GameObject* parentObject);

    void CreateAnimation(int damage, engine::Vector3 position, Constants::BADSTATUS badStat);
    void CreateAnimation(int damage, float x, float y, float z, Constants::BADSTATUS badStat) {
        CreateAnimation(damage, engine::Vector3(x, y, z), badStat);
    }
    // Each step of the battle and of the clear wait; the argument is not used.
    void SelfFixedUpdate(float fieldPosX);
    void OnRemove();

private:
    std::vector<engine::Vector3> baseScale_;
};
