/*
 * Holds a single skill reservation, where a later accepted one replaces the earlier, and allows
 * use only with nothing reserved or acting.
 */
#include "game/battle/skills/SkillManager.h"

#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

void SkillManager::SkillReserve(Constants::SkillType type) {
    if (!SaveDataManager::isJoinBraveParty(type) && !Main::isDebugSkillNoDelay) return;
    isReserveSkill = true;
    reserveSkillType = type;
}

bool SkillManager::isSkillCanUse() const {
    return !isReserveSkill && !(skillAction && skillAction->GetisActioning());
}
