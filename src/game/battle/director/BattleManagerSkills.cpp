// The party skills: reserving, starting with the field frozen and darkened, applying the two
// performers' hits and heals, the ally a Fighter or Manager leaves, and regeneration.
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/director/BattleManager.h"
#include "game/battle/effects/DamageAnim.h"
#include "game/battle/effects/HealEffect.h"
#include "game/battle/effects/TrapAttack.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

using GS = BattleManager::GameStat;
using CID = Constants::CharacterID;
using ST = Constants::SkillType;
using SCT = Constants::SkillChallengeType;

namespace {

// The attacker a skill's hit sounds like.
CID PlayerAttackerOf(ST t) {
    // A type without its own case sounds like the Fighter, so a new skill needs a line here only
    // if its hit should sound different.
    switch (static_cast<int>(t)) {
    case 513: return CID::Brave;
    case 514: return CID::Wizard;
    case 517: return CID::Manager1;
    case 520: return CID::QUEEN;
    default: return CID::Fighter;
    }
}

CID EnemyAttackerOf(ST t) {
    switch (static_cast<int>(t)) {
    case 513: return CID::Brave;
    case 514: return CID::Wizard;
    default: return CID::Fighter;
    }
}

}  // namespace

void BattleManager::OnSkillUseFighter() {
    // The skill comes from the button's setSkill, not from the method, so changing what a button
    // holds changes what its press reserves.
    if (SkillButtonFighter) SkillReserve(SkillButtonFighter->setSkill);
}
void BattleManager::OnSkillUseHealer() {
    if (SkillButtonHealer) SkillReserve(SkillButtonHealer->setSkill);
}
void BattleManager::OnSkillUseWizard() {
    if (SkillButtonWizard) SkillReserve(SkillButtonWizard->setSkill);
}
void BattleManager::OnSkillUseBrave() {
    if (SkillButtonBrave) SkillReserve(SkillButtonBrave->setSkill);
}

// Only notes the wish; SkillUseCommon does the starting, and not before isReserveSkill is down
// again. A normal battle wants the skill's hero in the party unless the debug switch is on, while
// a challenge battle refuses only None. A later press replaces an earlier one.
void BattleManager::SkillReserve(ST type) {
    if (!skillAction || skillAction->GetisActioning()) return;
    if (Main::isNormalBattle()) {
        if (!SaveDataManager::isJoinBraveParty(type) && !Main::isDebugSkillNoDelay) return;
    } else if (type == ST::None) {
        return;
    }
    isReserveSkill = true;
    reserveSkillType = type;
}

void BattleManager::SkillUseCommon() {
    if (currentStat != GS::Battle || isReserveSkill || !skillAction || skillAction->GetisActioning() || PlayerHP <= 0)
        return;
    SkillButton* button = ButtonOf(reserveSkillType);
    if (!button) return;
    if (!Main::isDebugSkillNoDelay && !button->GetisSkillCanUse()) return;

    // Only figures standing on the field can be aimed at.
    const bool healer = reserveSkillType == ST::Healer;
    // Healing aims at the ally with the largest left edge, attacks at the enemy with the smallest.
    // Enemies at x 6 with half width 1 and at x 5.5 with half width 0.2 have edges 5 and 5.3, so
    // the first is chosen. On a tie the earlier in the list stays.
    float edge = healer ? -999.0f : 999.0f;
    CharacterController* target = nullptr;
    for (auto& c : controllers) {
        if (!c->GetisActive() || c->GetCurrentHP() <= 0 || c->GetisPlayer() != healer) continue;
        const float v = c->GetLocalPos().x - c->GetWidthHalf();
        if (healer ? v > edge : v < edge) {
            edge = v;
            target = c.get();
        }
    }
    // Nothing has been frozen or paused up to here, so with nobody to aim at the skill is simply
    // not used and the button keeps its readiness.
    if (!target) return;
    const float targetX = target->GetLocalPos().x;
    const float firstEnemyX = edge;

    if (soundManager) soundManager->SEUseSkill();
    FreezeAll(true);
    // The skill brings a new ally at its end, so the earlier one bearing the same number leaves
    // first. Its gauge is removed before RemoveCharacterAt, while the character can still be
    // reached.
    if (reserveSkillType == ST::Fighter || reserveSkillType == ST::Manager) {
        const CID old = static_cast<CID>(reserveSkillType);
        for (size_t i = 0; i < controllers.size();) {
            CharacterController* c = controllers[i].get();
            if (c->GetisPlayer() && c->setID == old) {
                c->HPGaugeRemove();
                RemoveCharacterAt(i);
                continue;
            }
            ++i;
        }
    }
    PauseTraps(true);

    isSkilling = true;
    // Following is suspended, not dropped: the cancel flags remember what was on so
    // PlayerSkillStep can restore it. This comes after the removal above, which may already have
    // ended the following.
    if (isCharacterFollow) {
        isCancelCharacterFollow = true;
        isCharacterFollow = false;
    }
    if (isAutoCharacterFollow) {
        isCancelAutoCharacterFollow = true;
        isAutoCharacterFollow = false;
    }

    const ST type = reserveSkillType;
    // The skill starts when the view has arrived. Its values are captured as copies, so later
    // changes to the members do not reach it, and the battle may have ended on the way, hence the
    // test.
    FieldTween(CentreX(firstEnemyX), MOVE_TIME, engine::Ease::OutCirc, 0, [this, type, firstEnemyX, targetX] {
        if (skillAction && !battleEnded_) skillAction->SkillStart(type, firstEnemyX, targetX);
    });
    // Raised at once although SkillStart waits for the tween; in that gap it already blocks new
    // reservations, a second start and the spawn clock.
    skillAction->ActioningFlgOn();
    if (blackBGObj) blackBGObj->SetActive(true);
    if (blackBG) {
        blackBG->SetEnabled(true);
        blackBG->SetAlpha(0);
        engine::Tweens::Fade(blackBG.get(), 1, BLACK_OUT_START).SetEase(engine::Ease::Linear);
    }
    if (Main::isChallengeBattle() && challengeBManager) challengeBManager->TimerStop();
    SkillAllStartOrStop(false);
}

void BattleManager::PlayerSkillStep() {
    if (!skillAction) return;
    skillAction->SelfUpdate();
    if (skillAction->GetisActioning()) {
        if (skillAction->isCameraMove_PlayerSkill) {
            engine::Tweens::MoveX(transform(), -1, 1).SetRelative().SetEase(engine::Ease::OutCirc);
        } else if (skillAction->isCameraMoveBack_PlayerSkill) {
            engine::Tweens::MoveX(transform(), 1, 1).SetRelative().SetEase(engine::Ease::OutCirc);
        }
        // Lowered after use so that one request gives one relative move of a single unit, not a
        // new tween on each step.
        skillAction->isCameraMove_PlayerSkill = false;
        skillAction->isCameraMoveBack_PlayerSkill = false;
    }
    if (skillAction->GetisActionEnd()) {
        const ST type = skillAction->GetSkillType();
        if (SkillButton* b = ButtonOf(type)) b->DelayStart();
        // The new ally takes over the performer's figure, so this has to happen before ActionEnd
        // below.
        if (type == ST::Fighter || type == ST::Manager) SkillCharacterSpawn(type);
        SkillAllStartOrStop(true);
        FreezeAll(false);
        PauseTraps(false);
        isSkilling = false;
        skillAction->ActionEnd();
        if (Main::isChallengeBattle() && challengeBManager) challengeBManager->TimerStart();
        if (isCancelCharacterFollow && followCharacter) isCharacterFollow = true;
        isCancelCharacterFollow = false;
        if (isCancelAutoCharacterFollow) {
            isCancelAutoCharacterFollow = false;
            isAutoCharacterFollow = true;
            AutoZoomSearch(true);
        }
        if (blackBG) {
            engine::Tweens::Fade(blackBG.get(), 0, BLACK_OUT_END).OnComplete([this] {
                // Another skill may have begun during the fade out; switching the cover off then
                // would remove the darkness that skill has just put up.
                if (skillAction && skillAction->GetisActioning()) return;
                if (blackBG) blackBG->SetEnabled(false);
                if (blackBGObj) blackBGObj->SetActive(false);
            });
        }
        return;
    }
    // A positive skillDamage is the signal that an effect is due, for the Healer too, whose heal
    // share does not depend on its size. It is set to 0 at the end so the effect lands once.
    if (skillAction->skillDamage <= 0) return;
    const ST type = skillAction->GetSkillType();
    if (type == ST::Healer) {
        float p = 0.3f;
        bool regen = false;
        if (Main::isChallengeBattle()) {
            const int lv = ChaLvupData::LvCheck(SCT::SkillHealer);
            if (lv == 2) p = 0.6f;
            else if (lv == 3) {
                p = 1.0f;
                regen = true;
            }
        }
        HealAll(true, p, regen);
    } else {
        const float centre = skillAction->GetTaretPosX();
        const float range = skillAction->GetSkillRange();
        const auto blow = static_cast<CharacterController::BLOW_TYPE>(skillAction->GetBlowType());
        for (auto& c : controllers) {
            if (c->GetisPlayer() || !c->GetisActive()) continue;
            // The border counts as hit: with centre 4 and range 1.5, a figure at 5.5 is struck and
            // one at 5.75 is not.
            if (std::fabs(c->GetLocalPos().x - centre) > range) continue;
            c->Blow(blow);
            c->HitDamage(skillAction->skillDamage, 0, PlayerAttackerOf(type), Constants::BADSTATUS::None);
        }
    }
    skillAction->skillDamage = 0;
}

void BattleManager::EnemySkillStep() {
    if (!enemySkillAction) return;
    enemySkillAction->SelfUpdate();
    if (enemySkillAction->GetisActionEnd()) {
        enemySkillAction->ActionEnd();
        return;
    }
    // An enemy Healer is left out because BattleLoop heals that side directly.
    if (enemySkillAction->skillDamage <= 0 || enemySkillAction->GetSkillType() == ST::Healer) return;
    const float centre = enemySkillAction->GetTaretPosX();
    const float range = enemySkillAction->GetSkillRange();
    const auto blow = static_cast<CharacterController::BLOW_TYPE>(enemySkillAction->GetBlowType());
    for (auto& c : controllers) {
        if (!c->GetisPlayer() || !c->GetisActive()) continue;
        if (std::fabs(c->GetLocalPos().x - centre) > range) continue;
        c->Blow(blow);
        c->HitDamage(enemySkillAction->skillDamage, 0, EnemyAttackerOf(enemySkillAction->GetSkillType()),
                     Constants::BADSTATUS::None);
    }
    enemySkillAction->skillDamage = 0;
}

void BattleManager::HealEffectsStep() {
    for (size_t i = 0; i < hEffects.size();) {
        HealEffect* h = hEffects[i].get();
        if (h && h->GetisActive()) {
            h->ManualUpdate();
            ++i;
            continue;
        }
        // The entry leaves the list now, while the object is given a delay of 2.0 before it is
        // destroyed, so it outlives its updates for a while.
        if (h) engine::Object::Destroy(h->gameObject(), 2.0f);
        hEffects.erase(hEffects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BattleManager::SkillCharacterSpawn(ST type) {
    if (type != ST::Fighter && type != ST::Manager) return;
    if (!skillAction || !skillAction->GetAnimCharacter()) return;
    CID id = CID::Fighter;
    if (type == ST::Manager)
        id = Main::isChallengeBattle() && ChaLvupData::isCLvMax(SCT::SkillManager) ? CID::Manager2 : CID::Manager1;
    auto c = std::make_unique<CharacterController>();
    c->setID = id;
    c->charaID = ++charaCnt;
    if (id == CID::Manager2) c->option1 = spearObj;
    engine::GameObject* canvas = engine::GameObject::Find("BattleCanvas");
    if (!baseHPBar.empty() && engine::Templates::Has(baseHPBar))
        c->HPGauge = engine::Instantiate(baseHPBar, canvas ? canvas->transform() : nullptr);
    if (!c->SetSkillCharacterAnim(skillAction->GetAnimCharacter(), skillAction->GetTaretPosX(),
                                  skillAction->GetFieldGoundY(), hitEffect, Queue())) {
        if (c->HPGauge) engine::Object::Destroy(c->HPGauge.get());
        return;
    }
    // Called only after the new character has accepted the figure. On the failure path above the
    // performer keeps it, and just the gauge has to be cleaned up.
    skillAction->ReleaseFigure();
    c->dAnim = hitDAnims.get();
    c->goalTrans = PlayTransform;
    c->fieldFrame = &fieldFrame_;
    controllers.push_back(std::move(c));
    ++controllersVersion_;
}

void BattleManager::SkillAllStartOrStop(bool start) {
    for (SkillButton* b : Buttons())
        if (b) b->isSkillStart = start;
}

void BattleManager::SkillDelayUpdate() {
    for (SkillButton* b : Buttons())
        if (b) b->SelfUpdate();
}

void BattleManager::SkillDelayReset() {
    if (!skillAction) return;
    if (SkillButton* b = ButtonOf(skillAction->GetSkillType())) b->DelayStart();
}

// The effect is decoration: null means none could be made, and both callers heal regardless. Once
// listed, it is updated and later destroyed by HealEffectsStep.
HealEffect* BattleManager::MakeHealEffect(CharacterController& c) {
    if (hEffectBase.empty() || !engine::Templates::Has(hEffectBase)) return nullptr;
    engine::GameObject* go = engine::Instantiate(hEffectBase, CharactersRoot(c.GetisPlayer()));
    HealEffect* h = go ? go->GetComponent<HealEffect>() : nullptr;
    if (!h) return nullptr;
    if (c.animCharacter) h->SetCharacter(c.animCharacter->transform());
    hEffects.emplace_back(h);
    return h;
}

void BattleManager::HealAll(bool isPlayer, float healPer, bool isRegenerate) {
    if (soundManager) soundManager->SEAttackSpecialHeal();
    for (auto& c : controllers) {
        // The fallen are not revived. Activity is not asked about, so a character that is not
        // active yet is healed as well.
        if (c->GetisPlayer() != isPlayer || c->GetCurrentHP() <= 0) continue;
        MakeHealEffect(*c);
        c->Heal(healPer);
    }
    if (isRegenerate) {
        // Set, not added: a second such heal during regeneration starts the full count again
        // instead of extending it.
        regenerateCnt = REGENERATE_MAX;
        regenerateTimer = REGENERATE_INTERVAL;
    }
}

void BattleManager::RegeneratePlayer() {
    if (regenerateCnt <= 0) return;
    // The timer counts calls, one per BattleLoop pass, not seconds. With an interval of 3 it goes
    // 2, 1, 0 and heals on the third call, then starts over until the count is used up.
    if (--regenerateTimer > 0) return;
    for (auto& c : controllers) {
        if (!c->GetisPlayer() || c->GetCurrentHP() <= 0) continue;
        MakeHealEffect(*c);
        c->Heal(REGENERATE_HEAL_PER);
    }
    if (soundManager) soundManager->SEAttackSpecialHeal();
    regenerateTimer = REGENERATE_INTERVAL;
    --regenerateCnt;
}
