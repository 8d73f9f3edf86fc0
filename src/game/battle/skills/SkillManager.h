#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/battle/skills/SkillAction.h"
#include "game/common/state/Constants.h"

// A skill reservation of its own; the director keeps its own and nothing uses this component.
class SkillManager : public engine::Component {
public:
    bool isSkilling = false;
    bool isReserveSkill = false;
    Constants::SkillType reserveSkillType = Constants::SkillType::None;
    std::shared_ptr<SkillAction> skillAction;
    std::shared_ptr<SkillAction> enemySkillAction;

    void SkillReserve(Constants::SkillType type);
    bool isSkillCanUse() const;
};
