/*
 * Plays one battle skill at a time as a state machine over currentAnim, for the player's summoned
 * figures and for an enemy hero. InitEffect builds the slashes or meteors beforehand, SkillStart
 * or EnemySkillStart begins a skill, and SelfUpdate advances it, so the frame counters count its
 * calls. Player figures change state through AnimChange, which may refuse while the animation
 * player is not ready. A hit is published by setting skillDamage, with the getters at the end
 * giving its place, reach and blow type. A player skill finishes with isActionEnd, an enemy one by
 * calling SkillEnd on the hero.
 */
#include "game/battle/skills/SkillAction.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/battle/characters/CharacterController.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/state/Main.h"

using CID = Constants::CharacterID;
using SCT = Constants::SkillChallengeType;

SkillAction::SkillAction(CharaAnmations* anim, SoundMain* sound, float goalX)
    : charaAnim(anim), soundM(sound), playerGoalX(goalX) {}

// The manager's figure depends on its challenge level; the other types are cast directly, so their
// numbers must match those of the character ids.
CID SkillAction::CidOf(ST type) const {
    if (type == ST::Manager) return ChaLvupData::isCLvMax(SCT::SkillManager) ? CID::Manager2 : CID::Manager1;
    return static_cast<CID>(type);
}

// Gives null when there is no animation table, no name for the character or no template of that
// name. Callers have to cope with a skill that has no figure.
engine::GameObject* SkillAction::MakeFigure(CID id, engine::Transform* parent) const {
    if (!charaAnim) return nullptr;
    const std::string name = charaAnim->GetAnimationList(id, 1);
    if (name.empty() || !engine::Templates::Has(name)) return nullptr;
    return engine::Instantiate(name, parent);
}

bool SkillAction::EffectPlaying(const engine::Ref<engine::GameObject>& effect) {
    if (!effect || !effect->activeSelf()) return false;
    auto* p = engine::SpriteAnimationPlayer::Find(effect.get());
    // A player that is not ready yet counts as playing, so an effect still loading is not switched
    // off before it was seen. An effect with no player counts as finished.
    return p && (!p->isReady() || p->IsPlaying());
}

// Builds the effects on the first call and keeps them for later skills; further calls only reset
// counters. They wait active at x -3000, away from the field, and are turned towards the side
// given at that first call.
void SkillAction::InitEffect(ST type, bool isPlayerSide) {
    if (type != ST::Brave && type != ST::Wizard) return;
    cid = CidOf(type);
    engine::GameObject* root = engine::GameObject::Find("CharactaesPlayer");
    auto make = [&]() -> engine::Ref<engine::GameObject> {
        engine::GameObject* e = MakeFigure(cid, root ? root->transform() : nullptr);
        if (!e) return nullptr;
        e->transform()->localPosition = {-3000, 0, 0};
        e->transform()->localScale = {isPlayerSide ? 0.01f : -0.01f, 0.01f, 1};
        e->SetActive(true);
        return e;
    };
    if (type == ST::Wizard) {
        skillEffectCnt = skillEffectStartFrameWizard;
        skillEffectMagicCnt = 0;
        currentAtkCnt = 0;
        if (wizardMagicEffects.empty()) {
            // The player's challenge count is the one for level 3, the largest level SkillStart
            // picks a length for, because the level may rise during the run. SkillStart then
            // chooses how many are really used.
            const int count = !isPlayerSide ? MAGIC_LENGTH_ENEMY
                              : Main::isChallengeBattle() ? MAGIC_LENGTH_PLAYER_CHALLENGE_Lv3
                                                          : MAGIC_LENGTH_PLAYER_NORMAL;
            for (int i = 0; i < count; ++i)
                if (auto e = make()) wizardMagicEffects.push_back(e);
        }
    } else {
        skillEffectCnt = skillEffectStartFrameBrave;
        if (braveSlashEffect.empty()) {
            slashLength = Main::isChallengeBattle() ? SLASH_LENGTH_CHALLENGE : SLASH_LENGTH_NORMAL;
            for (int i = 0; i < slashLength; ++i)
                if (auto e = make()) braveSlashEffect.push_back(e);
        }
    }
}

// Clears what the last skill left behind. currentAnim has to be None here, because SelfUpdate
// retries a delayed first animation only in that state.
void SkillAction::CommonInit(ST type, float targetX) {
    sType = type;
    targetPosX = targetX;
    currentAnim = AP::None;
    isActionEnd = false;
    isEffectPlaying = false;
    isCameraMove_PlayerSkill = false;
    isCameraMoveBack_PlayerSkill = false;
    isReverseWalkFlg = false;
    queenHitDone_ = false;
    skillDamage = 0;
    currentAtkCnt = 0;
    skillEffectCnt = 0;
    skillEffectMagicCnt = 0;
    cid = CidOf(type);
}

void SkillAction::SkillStart(ST type, float firstEnemyX, float targetX) {
    CommonInit(type, targetX);
    isPlayer = true;
    isSkillEnemy = false;
    engine::GameObject* root = engine::GameObject::Find("CharactaesPlayer");
    engine::GameObject* fig = MakeFigure(cid, root ? root->transform() : nullptr);
    animCharacter = fig;
    animRoot.reset();
    if (fig) {
        // These two figures are mirrored at the start; TurnAndLeave later flips whatever sign is
        // set here.
        const bool mirrored = type == ST::Manager || type == ST::Queen;
        fig->transform()->localScale = {mirrored ? -0.01f : 0.01f, 0.01f, 1};
        const float y = cid == CID::Manager2 ? Constants::GetBattleFieldY(CID::Manager2, Constants::FIELD_POINT_MAX) : 3.0f;
        fig->transform()->localPosition = {firstEnemyX - 1, y, 1};
        animRoot = engine::SpriteAnimationPlayer::Find(fig);
    }
    // Levels are read at every start, so a level gained during the run counts from the next use.
    // Only Brave has its own length here; other types set magicLength, which Wizard alone uses.
    if (Main::isChallengeBattle()) {
        if (type == ST::Brave) {
            slashLength = ChaLvupData::LvCheck(SCT::SkillBrave) == 3 ? SLASH_LENGTH_CHALLENGE : SLASH_LENGTH_NORMAL;
        } else {
            const int lv = ChaLvupData::LvCheck(SCT::SkillWizard);
            magicLength = lv == 2 ? MAGIC_LENGTH_PLAYER_CHALLENGE_Lv2
                          : lv == 3 ? MAGIC_LENGTH_PLAYER_CHALLENGE_Lv3
                                    : MAGIC_LENGTH_PLAYER_NORMAL;
        }
    } else if (type == ST::Wizard) {
        magicLength = MAGIC_LENGTH_PLAYER_NORMAL;
    }
    // Lays the slashes out in a row, 1.2 apart and leading to the right, so the third lies 2.4
    // beyond the first. They stay hidden until EffectStart shows them one by one.
    if (type == ST::Brave) {
        slashBaseY_.assign(braveSlashEffect.size(), 3.0f);
        for (size_t i = 0; i < braveSlashEffect.size(); ++i) {
            if (!braveSlashEffect[i]) continue;
            braveSlashEffect[i]->transform()->localPosition = {firstEnemyX - 1 + skillDistanceBrave + 1.2f * i, 3, 0};
            braveSlashEffect[i]->SetActive(false);
        }
    }
    const AP first = type == ST::Healer ? AP::Walk : AP::Spawn;
    // A fresh figure's player may not be ready, and then the change is refused. isReCheck makes
    // SelfUpdate try again on each call, and it must choose the same first animation as here.
    if (!AnimChange(first)) {
        isReCheck = true;
        if (fig) fig->SetActive(true);
    }
}

// With isInit only the side, target, counters and effect places are prepared. Without it the skill
// begins: no figure is created here, so currentAnim is set directly instead of through AnimChange,
// and the hero is kept so that EnemyEnd can release it.
void SkillAction::EnemySkillStart(ST type, float enemyX, CharacterController* enemy, bool isInit) {
    isPlayer = false;
    isSkillEnemy = true;
    targetPosX = enemyX;
    if (!isInit) {
        sType = type;
        cid = CidOf(type);
        currentAnim = type == ST::Brave ? AP::Special : AP::Attack;
        enemyCC = enemy;
        isEffectPlaying = false;
        skillDamage = 0;
    }
    currentAtkCnt = 0;
    if (type == ST::Wizard) {
        // Starting at the limit skips the lead-in wait of UpdateAttackWizard, so the enemy's
        // meteor count begins at once.
        skillEffectCnt = skillEffectStartFrameWizard;
        skillEffectMagicCnt = 0;
        magicLength = MAGIC_LENGTH_ENEMY;
    } else if (type == ST::Brave) {
        skillEffectCnt = 0;
        slashBaseY_.assign(braveSlashEffect.size(), 3.0f);
        for (size_t i = 0; i < braveSlashEffect.size(); ++i) {
            if (!braveSlashEffect[i]) continue;
            // The mirror image of the player's row: the slashes run to the left of the enemy,
            // again 1.2 apart.
            braveSlashEffect[i]->transform()->localPosition = {enemyX - skillDistanceBrave - 1.2f * i, 3, 0};
            braveSlashEffect[i]->SetActive(false);
        }
    }
}

// False while the player is missing or not ready, so an animation that has not loaded is never
// taken for one that has finished.
bool SkillAction::Ended() const {
    return animRoot && animRoot->isReady() && !animRoot->IsPlaying();
}

// Starts an animation and makes it the current state. On false nothing has changed, which lets
// callers either retry later or fall back to DeleteAnimations.
bool SkillAction::AnimChange(AP pattern) {
    if (!animCharacter) return false;
    if (!animRoot) animRoot = engine::SpriteAnimationPlayer::Find(animCharacter.get());
    if (!animRoot || !animRoot->isReady()) return false;
    AP played = pattern;
    int count = 0;
    switch (pattern) {
    case AP::Walk:
    case AP::SpecialEffect: count = 0; break;
    case AP::Spawn:
        // The managers have other animations in place of Spawn. Since the one really played is
        // stored in currentAnim, SelfUpdate goes on in its Smile or Wait1 case and not in Spawn.
        if (cid == CID::Manager1) {
            played = AP::Smile;
            count = 3;
        } else if (cid == CID::Manager2) {
            played = AP::Wait1;
            count = 3;
        } else {
            count = 1;
            // Nine calls of SelfUpdate later the fighter's blow lands, while its Spawn animation
            // is still running.
            if (sType == ST::Fighter) skillDamageCnt = 9;
        }
        break;
    case AP::Down: count = sType == ST::Healer ? 2 : 1; break;
    case AP::Damage:
    case AP::Special:
    case AP::Escape:
    case AP::Attack: count = 1; break;
    default: count = 0; break;
    }
    // The state is changed only after Play has accepted the animation; otherwise SelfUpdate would
    // wait for the end of something that never began.
    if (!animRoot->Play(AnimationName::GetAnimationName(cid, played), count)) return false;
    animRoot->sortingOrder = Constants::FIELD_POINT_MAX + 4;
    currentAnim = played;
    // For these types the walk is a slide of 0.3 units in 0.666 seconds, and its end, not
    // SelfUpdate, moves the skill on. Walking in fades from clear and leads to Attack; walking out
    // fades from solid and removes the figure. isReverseWalkFlg chooses between them, so it has to
    // be set before the call.
    if (played == AP::Walk && (sType == ST::Healer || sType == ST::Manager || sType == ST::Queen)) {
        engine::Transform* t = animCharacter->transform();
        skillDamageCnt = 1;
        waitCnt = 20;
        if (!isReverseWalkFlg) {
            SetAlpha = 0;
            animRoot->opacity = 0;
            engine::Tweens::MoveLocalX(t, 0.3f, 0.666f).SetRelative().OnComplete([this] { AnimChange(AP::Attack); });
        } else {
            SetAlpha = 1;
            animRoot->opacity = 1;
            engine::Tweens::MoveLocalX(t, -0.3f, 0.666f).SetRelative().OnComplete([this] { DeleteAnimations(); });
        }
    }
    return true;
}

// Removes the figure and reports the end to the right side: EnemyEnd for an enemy skill,
// isActionEnd for the player.
void SkillAction::DeleteAnimations() {
    if (animCharacter) engine::Object::Destroy(animCharacter.get());
    animCharacter.reset();
    animRoot.reset();
    currentAnim = AP::None;
    if (isSkillEnemy) {
        EnemyEnd();
        return;
    }
    isActionEnd = true;
}

void SkillAction::EnemyEnd() {
    currentAnim = AP::None;
    // Only a hero still standing takes up its walk again.
    if (CharacterController* hero = enemyCC.get(); hero && hero->GetisActive()) hero->SkillEnd();
    enemyCC.reset();
}

void SkillAction::TurnAndLeave() {
    // Set before AnimChange, which reads it to choose the leaving walk; without it the figure
    // would walk in and attack again.
    isReverseWalkFlg = true;
    if (animCharacter) animCharacter->transform()->localScale.x *= -1;
    AnimChange(AP::Walk);
}

// Advances the current state by one step. Counters such as skillDamageCnt and waitCnt are
// therefore measured in calls, while the slides and falling meteors run on tween time.
void SkillAction::SelfUpdate() {
    switch (currentAnim) {
    case AP::None:
        if (isReCheck && AnimChange(sType == ST::Healer ? AP::Walk : AP::Spawn)) isReCheck = false;
        break;
    case AP::Walk:
        // The opacity is applied before it is stepped, so the first call still shows the starting
        // value. At 0.05 a call a full fade takes twenty steps.
        if (animRoot) animRoot->opacity = SetAlpha;
        SetAlpha = std::clamp(SetAlpha + (isReverseWalkFlg ? -0.05f : 0.05f), 0.0f, 1.0f);
        break;
    case AP::Spawn:
        if (!Ended()) {
            // The countdown passes zero once and then stays there, so the blow is given a single
            // time.
            if (sType == ST::Fighter && skillDamageCnt > 0 && --skillDamageCnt == 0) skillDamage = GetSkillDamage();
            break;
        }
        switch (sType) {
        case ST::Brave:
            AnimChange(AP::Special);
            skillEffectCnt = 0;
            break;
        case ST::Wizard:
            AnimChange(AP::Attack);
            skillEffectCnt = skillEffectMagicCnt = currentAtkCnt = 0;
            break;
        case ST::Healer: AnimChange(AP::Attack); break;
        // The fighter has no attack state: the blow came during Spawn, and the end of that
        // animation ends the action.
        case ST::Fighter:
            if (soundM) soundM->SEAttackSpecialFighter();
            isActionEnd = true;
            currentAnim = AP::None;
            break;
        case ST::Queen:
            AnimChange(AP::Attack);
            skillEffectCnt = skillEffectMagicCnt = currentAtkCnt = 0;
            waitCnt = 20;
            break;
        default: DeleteAnimations(); break;
        }
        break;
    case AP::Down:
        if (!Ended()) break;
        if (sType == ST::Healer) TurnAndLeave();
        else DeleteAnimations();
        break;
    case AP::Special: UpdateSpecialBrave(); break;
    case AP::Escape:
        if (Ended()) DeleteAnimations();
        break;
    case AP::Wait1:
    case AP::Smile:
        // A manager gives no hit here. The action ends with the gesture, and since
        // DeleteAnimations is not called the figure stays.
        if (Ended()) {
            isActionEnd = true;
            currentAnim = AP::None;
        }
        break;
    case AP::Attack:
        if (sType == ST::Wizard) UpdateAttackWizard();
        else if (sType == ST::Queen) UpdateAttackQueen();
        else if (sType == ST::Healer) UpdateAttackHealer();
        break;
    default: break;
    }
}

// Works in two phases. Until isEffectPlaying is set it counts up to the first slash; afterwards
// each slash deals its damage five calls after it began and starts the next one in the same call.
// Three slashes therefore hit 5, 10 and 15 calls after the first appears.
void SkillAction::UpdateSpecialBrave() {
    ++skillEffectCnt;
    if (!isEffectPlaying) {
        if (skillEffectCnt == 15 && soundM) soundM->SEAttackSpecialYusha1();
        if (skillEffectCnt == skillEffectStartFrameBrave) {
            currentAtkCnt = 0;
            skillDamageCnt = 5;
            // Holds how many slashes are still to follow the first, limited by those that were
            // really made: three give 2, none gives -1.
            maxAtkCnt = std::min<int>(slashLength, static_cast<int>(braveSlashEffect.size())) - 1;
            EffectStart(0);
            // Without a slash there is nothing to play out.
            if (braveSlashEffect.empty()) isEffectPlaying = true;
        }
        return;
    }
    bool anyPlaying = false;
    for (auto& s : braveSlashEffect) {
        if (!s || !s->activeSelf()) continue;
        if (EffectPlaying(s)) anyPlaying = true;
        else s->SetActive(false);
    }
    // This test comes before the damage countdown, so once no slash is playing the skill ends and
    // a hit still pending is dropped. A slash must last longer than its five calls.
    if (!anyPlaying) {
        isEffectPlaying = false;
        if (isPlayer) AnimChange(AP::Escape);
        else EnemyEnd();
        // If Escape could not be started, its end would never come, so the figure is removed
        // directly.
        if (isPlayer && currentAnim != AP::Escape) DeleteAnimations();
        return;
    }
    if (skillDamageCnt > 0 && --skillDamageCnt == 0) {
        skillDamage = GetSkillDamage();
        if (maxAtkCnt - 1 >= 0) {
            --maxAtkCnt;
            ++currentAtkCnt;
            skillDamageCnt = 5;
            EffectStart(currentAtkCnt);
        }
    }
}

// Waits out the lead-in, then drops the meteors one after another, and ends when the last has
// burned out. With no meteors it goes straight to the ending.
void SkillAction::UpdateAttackWizard() {
    if (skillEffectCnt < skillEffectStartFrameWizard) {
        ++skillEffectCnt;
        return;
    }
    // Never more meteors than were made.
    const int meteors = std::min<int>(magicLength, static_cast<int>(wizardMagicEffects.size()));
    if (currentAtkCnt < meteors) {
        // Because the counter must exceed the limit, the gap is one call longer than the constant:
        // a limit of 10 would drop a meteor on every eleventh call.
        if (++skillEffectMagicCnt > skillEffectFrameMagic) {
            skillEffectMagicCnt = 0;
            if (currentAtkCnt == 0) isCameraMove_PlayerSkill = true;
            EffectStart(currentAtkCnt);
            ++currentAtkCnt;
        }
        return;
    }
    bool anyPlaying = false;
    for (auto& m : wizardMagicEffects) {
        if (!m || !m->activeSelf()) continue;
        // The tween is tested too, so a meteor still falling keeps the skill alive whatever its
        // animation does. Hiding it early would lose sight of it before it lands.
        if (EffectPlaying(m) || engine::Tweens::IsTweening(m->transform())) anyPlaying = true;
        else m->SetActive(false);
    }
    if (anyPlaying) return;
    isEffectPlaying = false;
    if (isPlayer) {
        isCameraMoveBack_PlayerSkill = true;
        AnimChange(AP::Escape);
        if (currentAnim != AP::Escape) DeleteAnimations();
    } else {
        EnemyEnd();
    }
}

// The hit and the camera move come on the first call after the lead-in. The figure then waits for
// its animation to end, stays for waitCnt more calls and walks off.
void SkillAction::UpdateAttackQueen() {
    if (skillEffectCnt < skillEffectStartFrameQueen) {
        ++skillEffectCnt;
        return;
    }
    ++skillEffectCnt;
    // The counter is already past skillEffectStartFrameQueen here, so the sound plays only if its
    // timing is a larger number.
    if (skillEffectCnt == skillQueenSoundTiming && soundM) soundM->SEAttackSpecialQueen();
    if (!queenHitDone_) {
        queenHitDone_ = true;
        skillDamage = GetSkillDamage();
        isCameraMove_PlayerSkill = true;
        return;
    }
    if (!Ended()) return;
    if (--waitCnt <= 0) {
        TurnAndLeave();
        isCameraMoveBack_PlayerSkill = true;
    }
}

// Nothing happens until the attack animation has ended. With the values set by the walk, 1 and 20,
// the first call after that publishes the effect and the twentieth starts Down.
void SkillAction::UpdateAttackHealer() {
    if (!Ended()) return;
    // The healer publishes a plain 1 instead of asking GetSkillDamage.
    if (skillDamageCnt > 0 && --skillDamageCnt == 0) skillDamage = 1;
    if (--waitCnt <= 0) AnimChange(AP::Down);
}

void SkillAction::EffectStart(int number) {
    // Set even when the number turns out to have no effect below, so UpdateSpecialBrave leaves its
    // waiting phase and can finish.
    isEffectPlaying = true;
    if (sType == ST::Brave) {
        if (number < 0 || number >= static_cast<int>(braveSlashEffect.size()) || !braveSlashEffect[number]) return;
        engine::GameObject* s = braveSlashEffect[static_cast<size_t>(number)].get();
        s->SetActive(true);
        if (soundM) soundM->SEAttackSpecialYusha2();
        if (auto* p = engine::SpriteAnimationPlayer::Find(s)) {
            p->Play(AnimationName::GetAnimationName(CID::Brave, AP::SpecialEffect), 1);
            p->sortingOrder = 2;
        }
        // Lifts the slash 0.3 above its stored base, 3.0 to 3.3. Starting from the base and not
        // from the present height keeps repeated use from raising it further.
        s->transform()->localPosition.y = slashBaseY_.size() > static_cast<size_t>(number) ? slashBaseY_[number] + 0.3f
                                                                                           : 3.3f;
        return;
    }
    if (sType == ST::Wizard) {
        if (number < 0 || number >= static_cast<int>(wizardMagicEffects.size()) || !wizardMagicEffects[number]) return;
        if (soundM) soundM->SEAttackSpecialFireball();
        engine::GameObject* m = wizardMagicEffects[static_cast<size_t>(number)].get();
        m->SetActive(true);
        if (auto* p = engine::SpriteAnimationPlayer::Find(m)) {
            p->Play(AnimationName::GetAnimationName(CID::Wizard, AP::Special), 0);
            p->sortingOrder = 2;
        }
        // The landing point is random between the target and the player's goal, in whichever order
        // they lie. With 2 and 6 and a random value of 0.25 it is 2 + 4 * 0.25 = 3.
        const float lo = std::min(targetPosX, playerGoalX), hi = std::max(targetPosX, playerGoalX);
        const float x = lo + (hi - lo) * engine::Random::value();
        // The player's meteors start to the left of the landing point and the enemy's to the
        // right, so each side's fall slants in its own direction.
        const float startX = isPlayer ? x - SKILL_START_POSX_CORRECT_MAGIC : x + SKILL_START_POSX_CORRECT_MAGIC;
        m->transform()->localPosition = {startX, SKILL_START_POSY_MAGIC, 0};
        engine::Tweens::MoveLocal(m->transform(), {x, fieldGroundY, 0}, 0.25f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this, number, x] { EndMagic(number, x); });
    }
}

// Damage is dealt on landing, not on launch. The landing point is stored with it because
// GetTaretPosX returns it for this skill. The meteor then changes to its burst, whose end lets
// UpdateAttackWizard hide it.
void SkillAction::EndMagic(int number, float x) {
    groundTouchMagicPosX = x;
    skillDamage = GetSkillDamage();
    if (soundM) soundM->SEAttackSpecialFirepillar();
    if (number < static_cast<int>(wizardMagicEffects.size()) && wizardMagicEffects[static_cast<size_t>(number)])
        if (auto* p = engine::SpriteAnimationPlayer::Find(wizardMagicEffects[static_cast<size_t>(number)].get()))
            p->Play(AnimationName::GetAnimationName(CID::Wizard, AP::SpecialEffect), 1);
}

// An action, not a question: it cuts a running skill short. Normally Escape plays and SelfUpdate
// removes the figure at its end; if it cannot play, the figure goes at once. An enemy skill
// started without a figure is left alone.
void SkillAction::isForcedEnd() {
    if (!animCharacter || currentAnim == AP::None) return;
    if (AnimChange(AP::Escape)) return;
    DeleteAnimations();
}

// In a challenge battle the damage is asked for each time, so a changed level takes effect.
// Otherwise it is kept per type, counted from Brave, with 0 meaning not yet asked; types outside
// the table are asked for directly.
int SkillAction::GetSkillDamage() {
    if (Main::isChallengeBattle()) return CharacterStatus::GetSkillDamage(sType, isPlayer);
    const int index = static_cast<int>(sType) - static_cast<int>(ST::Brave);
    if (index < 0 || index >= static_cast<int>(skillDamages.size()))
        return CharacterStatus::GetSkillDamage(sType, isPlayer);
    int& cached = skillDamages[static_cast<size_t>(index)];
    if (cached == 0) cached = CharacterStatus::GetSkillDamage(sType, isPlayer);
    return cached;
}

float SkillAction::GetSkillRange() const {
    switch (sType) {
    case ST::Brave: return SKILL_RANGE_BRAVE;
    case ST::Wizard: return SKILL_RANGE_WIZARD;
    case ST::Fighter: return SKILL_RANGE_FIGHTER;
    case ST::Queen: return SKILL_RANGE_QUEEN;
    // The healer and the manager have no reach.
    default: return 0;
    }
}

float SkillAction::GetTaretPosX() const {
    if (sType == ST::Wizard) return groundTouchMagicPosX;
    if (sType == ST::Brave) {
        // When another slash follows, the count has already moved on as the damage is set, hence
        // the minus one: the first hit reads 1 and gives no offset, the second reads 2 and gives
        // 1.2. The enemy's row runs the other way, so its offset is subtracted.
        const float off = 1.2f * static_cast<float>(currentAtkCnt - 1);
        return isPlayer ? targetPosX + off : targetPosX - off;
    }
    return targetPosX;
}

int SkillAction::GetBlowType() const {
    switch (sType) {
    // Depends on the same advanced count as GetTaretPosX: hits read at 1 or 2 give 8, and a count
    // of 3 gives 9.
    case ST::Brave: return currentAtkCnt == 3 ? 9 : 8;
    case ST::Wizard: return 4;
    case ST::Fighter: return 7;
    case ST::Queen: return 9;
    default: return 0;
    }
}
