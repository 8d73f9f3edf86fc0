/*
 * Runs a skill button's cooldown as a countdown in fixed steps and mirrors it in two opposite
 * fills. Start() settles which skill the button holds and loads the countdown through DelaySet();
 * CooldownStep() lowers it and, when it runs out, gives the ready signals once and clears
 * isDelaing, which makes the skill usable. DelayStart() begins the next round from the stored
 * maxDelayTime. SkillOpen() and SummonSpdUp() change delayTime but leave isDelaing alone, so a
 * running cooldown still ends in CooldownStep().
 */
#include "game/battle/skills/SkillButton.h"

#include <cmath>

#include "game/battle/commentary/JikkyouData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

using ST = Constants::SkillType;

float SkillButton::DelayOf(ST type) {
    switch (type) {
    case ST::Wizard: return Constants::SKILL_DELAY_TIME_WIZARD;
    case ST::Healer: return Constants::SKILL_DELAY_TIME_HEALER;
    case ST::Fighter: return Constants::SKILL_DELAY_TIME_FIGHTER;
    case ST::Manager: return Constants::SKILL_DELAY_TIME_MANAGER;
    case ST::Queen: return Constants::SKILL_DELAY_TIME_QUEEN;
    default: return Constants::SKILL_DELAY_TIME_BRAVE;
    }
}

const char* SkillButton::StandbyAnimOf(ST type) {
    switch (type) {
    case ST::Brave: return "skill_standby_hero";
    case ST::Wizard: return "skill_standby_magic";
    case ST::Healer: return "skill_standby_healer";
    case ST::Fighter: return "skill_standby_fighter";
    case ST::Manager: return "skill_standby_commander";
    case ST::Queen: return "skill_standby_queen";
    default: return "";
    }
}

namespace {

// The commentary pattern of a skill's ready line; none for other values.
bool ReadyPattern(ST type, Constants::JikkyouPattern& pattern) {
    switch (type) {
    case ST::Brave:
    case ST::Wizard:
    case ST::Healer:
    case ST::Fighter: pattern = Constants::JikkyouPattern::Spawn; return true;
    case ST::Manager:
    case ST::Queen: pattern = Constants::JikkyouPattern::Normal; return true;
    default: return false;
    }
}

}  // namespace

void SkillButton::SetFills(float use, float back) {
    if (useImage) useImage->SetFillAmount(use);
    if (backImage) backImage->SetFillAmount(back);
}

void SkillButton::ShowHidden() {
    if (!hiddenImage) return;
    if (useImage) useImage->sprite = hiddenImage;
    if (backImage) backImage->sprite = hiddenImage;
}

void SkillButton::StandbyVisible(bool visible) {
    if (animRender) animRender->visible = visible;
}

void SkillButton::Start() {
    isDelaing = true;
    // Keeps SelfUpdate() idle until the flag is set from outside, so the cooldown does not run
    // during the setup.
    isSkillStart = false;
    SetFills(0, 1);
    if (Main::isNormalBattle()) {
        isGetParty = SaveDataManager::isJoinBraveParty(setSkill) || Main::isDebugSkillNoDelay;
        if (!isGetParty) ShowHidden();
    } else {
        // The placed skill is remembered before it is cleared, because the debug switch below
        // picks the skill to open by it. ShowHidden() has to come before SkillOpen(), or the
        // hidden image would cover the opened skill's sprites.
        const ST placed = setSkill;
        setSkill = ST::None;
        isGetParty = false;
        ShowHidden();
        if (Main::isDebugSkillNoDelay) {
            switch (placed) {
            case ST::Brave: SkillOpen(ST::Fighter); break;
            case ST::Wizard: SkillOpen(ST::Brave); break;
            case ST::Healer: SkillOpen(ST::Queen); break;
            case ST::Fighter: SkillOpen(ST::Manager); break;
            default: break;
            }
        }
    }
    DelaySet();
    // Has to follow DelaySet(), which refills delayTime.
    if (Main::isDebugSkillNoDelay) delayTime = 0;
    if (skillChargeLight) skillChargeLight->SetEnabled(false);
    StandbyVisible(false);
}

// Also restarts the countdown, so a call in mid-cooldown loses the progress made. In a challenge
// battle the shop factor scales the time: 600 steps with a factor of 0.5 become 300.
void SkillButton::DelaySet() {
    maxDelayTime = DelayOf(setSkill);
    if (Main::isChallengeBattle()) maxDelayTime *= ChaShopData::SkillTimeSpeed();
    delayTime = maxDelayTime;
}

void SkillButton::CooldownStep() {
    if (isDelaing) {
        delayTime -= 1;
        // Avoids a division by zero when the cooldown is 0. With a maximum of 200 and 50 steps
        // left, the fills are 0.75 and 0.25.
        const float max = maxDelayTime > 0 ? maxDelayTime : 1;
        SetFills(1 - delayTime / max, delayTime / max);
        if (delayTime > 0) return;
        if (soundM) soundM->SESkillStandby();
        StandbyVisible(true);
        if (skillChargeLight) skillChargeLight->SetEnabled(true);
        if (skillMaxAnim && skillMaxAnim->HasClip(StandbyAnimOf(setSkill))) skillMaxAnim->Play(StandbyAnimOf(setSkill), 1);
        isDelaing = false;
        Constants::JikkyouPattern pattern;
        // ReadyPattern() sets pattern only when it returns true, so it must be tested before
        // pattern is read. The cast to CharacterID relies on both enums using the same numbers for
        // these skills.
        if (jikkyouM && ReadyPattern(setSkill, pattern))
            jikkyouM->AddMessage(JikkyouData::GetData(static_cast<Constants::CharacterID>(setSkill), pattern), true, 1,
                                 true);
        return;
    }
    // Reached only on steps after the ready one: hides the standby effect once its animation's
    // remaining plays fall below 0.
    if (skillMaxAnim && skillMaxAnim->RemainingPlays() < 0) StandbyVisible(false);
}

void SkillButton::DelayStart() {
    if (skillChargeLight) skillChargeLight->SetEnabled(false);
    isDelaing = true;
    delayTime = maxDelayTime;
    StandbyVisible(false);
}

void SkillButton::SkillOpen(ST type) {
    engine::SpritePtr on, off;
    switch (type) {
    case ST::Fighter: on = skillONFighter; off = skillOFFFighter; break;
    case ST::Healer: on = skillONHealer; off = skillOFFHealer; break;
    case ST::Wizard: on = skillONWizard; off = skillOFFWizard; break;
    case ST::Brave: on = skillONBrave; off = skillOFFBrave; break;
    case ST::Manager: on = skillONManager; off = skillOFFManager; break;
    case ST::Queen: on = skillONQueen; off = skillOFFQueen; break;
    default: break;
    }
    if (useImage && on) useImage->sprite = on;
    if (backImage && off) backImage->sprite = off;
    // The positions are absolute, so opening the Queen's skill again does not shift them further.
    if (type == ST::Queen) {
        if (backImage) backImage->transform()->localPosition.y = 11;
        if (skillMaxObj) skillMaxObj->transform()->localPosition.y = 2.5f;
    }
    // The cooldown is taken while the button still holds its previous skill.
    DelaySet();
    setSkill = type;
    isGetParty = true;
    // Shortens every later round too, since DelayStart() reloads from maxDelayTime. The floor
    // keeps whole steps: 101 becomes 66.
    maxDelayTime = std::floor(maxDelayTime * 0.66f);
    delayTime = 0;
    if (skillMaxAnim && skillMaxAnim->HasClip(StandbyAnimOf(type))) skillMaxAnim->Play(StandbyAnimOf(type), 1);
}

// Takes ten times Main::fps off a running cooldown: at 60 fps, 700 steps left become 100. A ready
// button is not touched.
void SkillButton::SummonSpdUp() {
    if (!isDelaing) return;
    const float step = static_cast<float>(Main::fps) * 10;
    delayTime = delayTime > 10 ? delayTime - step : 0;
}

void SkillButton::SetColor(float r, float g, float b, float a) {
    const engine::Color c{r, g, b, a};
    if (useImage) useImage->color = c;
    if (backImage) backImage->color = c;
    if (skillChargeLight) skillChargeLight->color = c;
}
