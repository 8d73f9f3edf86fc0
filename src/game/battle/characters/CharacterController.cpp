/*
 * Runs one battle figure from set-up to removal. SetStatus, or SetSkillCharacterAnim for a figure
 * the caller hands in, copies a status row into base_, and statusSet turns that into working
 * values for the side and battle mode. SelfUpdate then advances the figure one step at a time and
 * dispatches on m_Step to walking, fighting, damage or fading. AnimChange starts clips and resets
 * the counters that the step methods compare with atkTimingPattern. setID must be in place before
 * either set-up method, and a figure made by AnimationStart takes clips only after SelfUpdate has
 * found its animation player ready.
 */
#include "game/battle/characters/CharacterController.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/characters/ArcherArrowManager.h"
#include "game/battle/effects/DragonBlessManager.h"
#include "game/battle/effects/HPController.h"
#include "game/battle/effects/HitEffect.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/ChaSpawnData.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/util/KUtil.h"
#include "game/common/state/Main.h"

using engine::GameObject;
using engine::SpriteAnimationPlayer;
using engine::Vector3;
using JP = Constants::JikkyouPattern;

namespace {

// Ids 1 to 6. On the enemy side of a challenge battle only these still count as monsters, and
// statusSet doubles their HP and attack factor.
bool IsBoardMonsterId(Constants::CharacterID id) {
    const int v = static_cast<int>(id);
    return v >= 1 && v <= 6;
}
// Ids 513 to 520. AnimationStart gives these a fixed place at the top of the field point range,
// where other figures draw a random one.
bool IsPartyId(Constants::CharacterID id) {
    const int v = static_cast<int>(id);
    return v >= 513 && v <= 520;
}
// Ids 257 to 264. They share one gauge height in HPPosSet, and SetBoss multiplies their values in
// challenge battles.
bool IsHeroId(Constants::CharacterID id) {
    const int v = static_cast<int>(id);
    return v >= 257 && v <= 264;
}

}  // namespace

// A product of factors as a whole number: truncated, and saturated at the int range (a saved
// power-up level far above any reachable one makes the factor infinite). Said once.
int CharacterController::SaturatingInt(float value) {
    static bool logged = false;
    // The static initialiser registers the hook on the first call only. Each engine reset then
    // clears the flag, so the warning can be logged once more afterwards.
    static const bool hooked = (engine::Engine::AddResetHook([] { logged = false; }), true);
    (void)hooked;
    // Zero times an infinite factor gives NaN. NaN fails both comparisons below and would reach
    // the cast, where converting it to int is undefined.
    if (std::isnan(value)) value = 0;
    // The largest int, 2147483647, has no exact float and rounds up to 2147483648. Testing with >=
    // therefore catches the first value that no longer fits, while the next lower float,
    // 2147483520, still converts.
    const float top = static_cast<float>(std::numeric_limits<int>::max());
    if (value >= top || value <= -top) {
        if (!logged) {
            engine::Log::Warning("CharacterController: a status factor is out of range; the value is capped");
            logged = true;
        }
        return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Builds each clip name once and hands out a reference to the stored string. The reference stays
// valid because entries are never erased and an unordered_map keeps its elements in place when it
// rehashes.
const std::string& CharacterController::ClipName(CID id, AP pattern) {
    static std::unordered_map<uint64_t, std::string> names;
    // The id fills the upper 32 bits and the pattern the lower 32, so two different pairs cannot
    // share a key. The inner casts to uint32_t keep a negative value from spreading its sign into
    // the other half.
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32 | static_cast<uint32_t>(pattern);
    auto it = names.find(key);
    if (it == names.end()) it = names.emplace(key, AnimationName::GetAnimationName(id, pattern)).first;
    return it->second;
}

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

// ----- set-up -----

bool CharacterController::SetStatus(int margeLv, const std::string& hitEffectTemplate, CommentaryQueue queue,
                                    bool isPlayerSide) {
    // Looked up before anything is changed: a missing row returns false and leaves the controller
    // as it was.
    const Status* s = CharacterStatus::GetStatus(setID, margeLv);
    if (!s) {
        engine::Log::Error("CharacterController: figure " + std::to_string(static_cast<int>(setID)) + " has no status at level " +
                           std::to_string(margeLv) + "; it is not made");
        return false;
    }
    status_ = s;
    setRank = margeLv;
    const bool challenge = Main::isChallengeBattle();
    base_.hp = challenge ? s->CHP : s->HP;
    base_.atk = challenge ? s->CATK : s->ATK;
    base_.sta = challenge ? s->CSta : s->Sta;
    // The table holds speed in thousandths of a unit per step, so 20 becomes 0.02.
    base_.spd = static_cast<float>(challenge ? s->CSp : s->Spd) * 0.001f;
    base_.stanPow = challenge ? s->CStanPow : s->StanPow;
    base_.breakFrame = s->breakFrame;
    base_.chant = s->ChantTime;
    base_.pattern = s->AtkPatterns;
    base_.range = static_cast<float>(s->Range);
    base_.wide = s->isWide;
    base_.badType = s->BadType;
    base_.badPow = s->BadPow;
    base_.poisonR = s->PoisonR;
    base_.paralysisR = s->ParalysisR;
    base_.dropMP = s->DropMP;
    base_.dropExp = s->DropExp;
    // Has to come before the lines below. It sets isPlayer, which AnimationStart uses to choose
    // parent and entry, and the maxima that the current values are filled from.
    statusSet(isPlayerSide);
    charaWidth = 1;
    HPPosSet();
    // Needed before AnimationStart, which compares the figure's own lane height with this base to
    // decide whether it later drifts up or down.
    fieldGroundBaseY = Constants::GetBattleFieldY(setID, -1);
    currentHP = maxHP;
    currentStamina = maxStamina;
    if (setID == CID::Fighter && isPlayer) AnimChange(AP::Walk);
    else AnimationStart();
    // A special skill brings in the chant countdown of AttackUpdate; Brave has it only from rank
    // 2. Figures with isDontMove stand still and chant in MoveUpdate instead of walking.
    isHaveSpecialSkill = setID == CID::Witch || (setID == CID::Brave && setRank >= 2) || setID == CID::Wizard ||
                         setID == CID::Healer || setID == CID::QUEEN;
    isDontMove = setID == CID::Wizard || setID == CID::Healer;
    isArrowUse = setID == CID::Archer || setID == CID::Manager2;
    m_Step = Step::Move;
    if (GameObject* gauge = HPGauge.get()) {
        hpController = gauge->GetComponent<HPController>();
        if (HPController* hp = hpController.get()) hp->SetStatus(maxHP, isPlayer);
        // Hidden again although AnimationStart may have switched it on. SelfUpdate shows it when
        // the figure itself appears: after the spawn wait on the player side, once the animation
        // player is ready on the enemy side.
        gauge->SetActive(false);
    }
    // Comes after AnimationStart because the effect is made under the figure; without a figure
    // SetHitEffect returns and there are no sparks.
    SetHitEffect(hitEffectTemplate);
    jikkyouM = std::move(queue);
    return true;
}

// Derives the working values from base_ and never from earlier results, so it can run again
// without multiplying twice. It overwrites speed, ranges and chant counters too, which is why
// MonsterStatuReset saves some of them around the call.
void CharacterController::statusSet(bool isPlayerSide) {
    float hpFactor = 1, atkFactor = 1, d = 1;
    float hpShop = 1, atkShop = 1, spdShop = 1, staShop = 1;
    if (!Main::isChallengeBattle()) {
        if (!isPlayerSide) isNotMonster = true;
        // Only the player's own monsters get the base bonus; enemies and allies keep the plain
        // table values.
        const float factor = (!isPlayerSide || isNotMonster) ? 1.0f : CharacterStatus::GetBaseUp(setID);
        chaSpeedup = 1;
        maxHP = SaturatingInt(factor * static_cast<float>(base_.hp));
        power = SaturatingInt(factor * static_cast<float>(base_.atk));
        speed = base_.spd;
        maxStamina = currentStamina = base_.sta;
    } else {
        if (!isPlayerSide) {
            isNotMonster = !IsBoardMonsterId(setID);
            const float m = ChaSpawnData::EnemyStatusUp();
            const float o = ChaShopData::EnemyPowUp();
            dropEXP = static_cast<uint32_t>(std::max(0.0f, m * static_cast<float>(base_.dropExp)));
            // With m 1.5 and o 2, an enemy with a board monster id gets 1.5 * 2 * 2 = 6, so a base
            // HP of 100 becomes 600. Any other enemy gets factor 3 and 300 HP. Speed and stamina
            // are left out of this factor.
            hpFactor = atkFactor = m * o * (IsBoardMonsterId(setID) ? 2.0f : 1.0f);
        } else if (!isNotMonster) {
            d = CharacterStatus::GetChallengeModeBaseUp(setID);
            hpFactor = CharacterStatus::GetChallengeMonsterHpUp();
            atkFactor = CharacterStatus::GetChallengeMonsterAtkUp();
            hpShop = ChaShopData::MonsterHPUp();
            atkShop = ChaShopData::MonsterAtkUp();
            spdShop = ChaShopData::MonsterSpdUp();
            staShop = ChaShopData::MonsterStaUp();
        }
        speed = spdShop * d * base_.spd;
        maxHP = SaturatingInt(hpShop * hpFactor * d * static_cast<float>(base_.hp));
        maxStamina = currentStamina = SaturatingInt(staShop * d * static_cast<float>(base_.sta));
        power = SaturatingInt(atkShop * atkFactor * d * static_cast<float>(base_.atk));
        chaSpeedup = ChaLvupData::GameSpeedUp();
    }
    atkTimingPattern = base_.pattern;
    skillChantFrame = skillChantFrameMax = base_.chant;
    attackRange = base_.range;
    isWideRange = base_.wide;
    // Kept equal to the length of the pattern just copied. The step methods index the pattern only
    // below this count, so the two must change together.
    atkPatternMax = static_cast<int>(atkTimingPattern.size());
    atkBreakFrame = base_.breakFrame;
    haveBadStatus = base_.badType;
    badStatusPower = base_.badPow;
    poisonResist = base_.poisonR;
    paralysisResist = base_.paralysisR;
    stanPow = base_.stanPow;
    dropMP = base_.dropMP;
    // Applied on top of the values computed above, and only in normal battles. In area 6, for
    // example, 100 HP and 10 power become 600 and 30; areas outside 4 to 8 change nothing.
    if (setID == CID::Chemist && Main::isNormalBattle()) {
        int hpMul = 1, powMul = 1;
        switch (Main::currentArea) {
            case 4: hpMul = 3, powMul = 2; break;
            case 5: hpMul = 4, powMul = 2; break;
            case 6: hpMul = 6, powMul = 3; break;
            case 7: hpMul = 7, powMul = 3; break;
            case 8: hpMul = 9, powMul = 4; break;
            default: break;
        }
        maxHP = SaturatingInt(static_cast<float>(maxHP) * static_cast<float>(hpMul));
        power = SaturatingInt(static_cast<float>(power) * static_cast<float>(powMul));
    }
    isPlayer = isPlayerSide;
    // Direction is carried by the sign: the player side walks towards larger x, the enemy side
    // towards smaller x. MoveUpdate can then add speed for both.
    if (!isPlayer && speed > 0) speed = -speed;
}

// Sets where the gauge sits relative to the figure. SetBoss places the crown from the same
// offsets, so this has to run before it.
void CharacterController::HPPosSet() {
    const int v = static_cast<int>(setID);
    static const float monsters[] = {0.5f, 0.6f, 0.5f, 0.84f, 0.76f, 1.17f};
    // Ids start at 1 and the table at 0, so id 4 reads entry 3, which is 0.84. An id matched by no
    // branch keeps the height it already had.
    if (v >= 1 && v <= 6) fieldHPgaugePosY = monsters[v - 1];
    else if (IsHeroId(setID)) fieldHPgaugePosY = 0.8f;
    else {
        switch (setID) {
            case CID::Brave: fieldHPgaugePosY = 0.6f; break;
            case CID::Wizard: fieldHPgaugePosY = 0.6f; break;
            case CID::Healer: fieldHPgaugePosY = 0.3f; break;
            case CID::Fighter: fieldHPgaugePosY = 0.4f; break;
            case CID::Manager1: fieldHPgaugePosY = 1.0f; break;
            case CID::Manager2: fieldHPgaugePosY = 1.2f; break;
            case CID::QUEEN: fieldHPgaugePosY = 1.0f; break;
            default: break;
        }
    }
    fieldHPgaugePosX = setID == CID::Manager2 ? 0.7f : 0.0f;
}

void CharacterController::SetHitEffect(const std::string& hitEffectTemplate) {
    GameObject* figure = animCharacter.get();
    if (!figure || hitEffectTemplate.empty()) return;
    GameObject* made = engine::Instantiate(hitEffectTemplate, figure->transform());
    if (!made) return;
    hitEffect = made->GetComponent<HitEffect>();
    if (HitEffect* h = hitEffect.get()) {
        // The callback holds a Ref and checks it, so a controller that is gone is not written to.
        // It is installed before EffectSpawns, so a report raised from in there would already
        // reach the flag.
        h->onBusy = [me = engine::Ref<CharacterController>(this)] {
            if (CharacterController* c = me.get()) c->sparksBusy_ = true;
        };
        h->EffectSpawns(status_, figure, isPlayer);
    }
}

// Sets up an ally on a figure that already exists, instead of creating one from AnimationList. Its
// HP and attack come from the fighter and manager getters, not from the table row, and the level
// is fixed at 1.
bool CharacterController::SetSkillCharacterAnim(GameObject* figure, float startX, float groundY,
                                                const std::string& hitEffectTemplate, CommentaryQueue queue) {
    (void)groundY;
    if (!figure) return false;
    animCharacter = figure;
    PosChange = startX;
    fieldGroundBaseY = fieldGroundChangedY = figure->transform()->position().y;
    // Must be set before statusSet, which would otherwise apply the monster bonuses to the ally.
    isNotMonster = true;
    isArrowUse = false;
    // The figure's player is taken over at once, so no isLayerChange wait is needed and AnimChange
    // works already within this call.
    if (SpriteAnimationPlayer* p = SpriteAnimationPlayer::Find(figure)) {
        currentScriptRoot = p;
        isAnimInit = true;
        p->sortingOrder = (setID == CID::Fighter || setID == CID::Manager1) ? Constants::FIELD_POINT_MAX + 2 : 1;
        setLayerNo = p->sortingOrder;
    }
    setRank = 1;
    const bool fighter = setID == CID::Fighter;
    const Status* s = CharacterStatus::GetStatus(setID, 1);
    if (!s) {
        engine::Log::Error("CharacterController: ally " + std::to_string(static_cast<int>(setID)) + " has no status; it is not made");
        // Only the handle is dropped. The figure is not destroyed here, so on false it is still
        // the caller's to deal with.
        animCharacter.reset();
        return false;
    }
    status_ = s;
    const bool challenge = Main::isChallengeBattle();
    // Clears what a former set-up may have left, since this path does not fill every field: bad
    // status, wide range and drops stay at their initial values.
    base_ = Base{};
    base_.hp = fighter ? CharacterStatus::GetFighterHP() : CharacterStatus::GetManagerrHP();
    // Keeps attack at 1 or more, even when the getter returns 0 or less.
    base_.atk = std::max(1, fighter ? CharacterStatus::GetFighterPow() : CharacterStatus::GetManagerPow());
    base_.sta = challenge ? s->CSta : s->Sta;
    base_.spd = static_cast<float>(challenge ? s->CSp : s->Spd) * 0.001f;
    base_.stanPow = challenge ? s->CStanPow : s->StanPow;
    base_.breakFrame = s->breakFrame;
    base_.chant = s->ChantTime;
    base_.pattern = s->AtkPatterns;
    base_.range = static_cast<float>(s->Range);
    base_.poisonR = s->PoisonR;
    base_.paralysisR = s->ParalysisR;
    if (fighter) {
        isHungryDamage = true;
        // The long interval needs both a challenge battle and the life-long bonus; in normal
        // battles the bonus is not even asked for.
        hungryDamageTiming = (challenge && ChaLvupData::isFighterLifeLong()) ? HUNGRY_DAMAGE_TIMING_LONG : HUNGRY_DAMAGE_TIMING_NORMAL;
    }
    statusSet(true);
    currentHP = maxHP;
    currentStamina = maxStamina;
    if (setID == CID::Manager2) {
        if (GameObject* spear = engine::Instantiate(option1, figure->transform()->parent())) {
            arrowManager = spear->GetComponent<ArcherArrowManager>();
        }
        AnimationStart();
    } else if (fighter) {
        AnimChange(AP::Walk);
    } else {
        AnimationStart();
    }
    m_Step = Step::Move;
    HPPosSet();
    if (GameObject* gauge = HPGauge.get()) {
        hpController = gauge->GetComponent<HPController>();
        if (HPController* hp = hpController.get()) hp->SetStatus(maxHP, true);
        gauge->SetActive(true);
    }
    isActive = true;
    SetHitEffect(hitEffectTemplate);
    jikkyouM = std::move(queue);
    return true;
}

// Marks the figure as boss and hangs the crown on it. It belongs after set-up, because it
// multiplies the values statusSet produced and uses the gauge offsets and the gauge controller
// found there.
void CharacterController::SetBoss(GameObject* crown) {
    _isBoss = true;
    kingMark = crown;
    if (GameObject* figure = animCharacter.get(); figure && crown) {
        crown->transform()->SetParent(figure->transform(), false);
        // The figure is drawn at scale 0.01, so local lengths are multiplied by 100 to come out at
        // world size: an offset of 0.7 is written as 70. The crown's own scale of 100 cancels the
        // figure's in the same way.
        crown->transform()->localPosition =
            Vector3(fieldHPgaugePosX * 100, (fieldHPgaugePosY + kingmarkCorrect) * 100 + 0.5f, 0);
        crown->transform()->localScale = Vector3(100, 100, 1);
    }
    // Stays hidden until the figure is ready. SelfUpdate shows it then, or MoveUpdate does so
    // after the boss's entrance clip if there is one.
    if (crown) crown->SetActive(false);
    if (Main::isChallengeBattle() && IsHeroId(setID)) {
        maxHP = SaturatingInt(static_cast<float>(maxHP) * 5);
        currentHP = SaturatingInt(static_cast<float>(currentHP) * 5);
        maxStamina = SaturatingInt(static_cast<float>(maxStamina) * 2);
        currentStamina = SaturatingInt(static_cast<float>(currentStamina) * 2);
        // Tests by division so that the product cannot wrap around: anything above 858993459 is
        // set to the uint32_t maximum instead of being multiplied by 5.
        dropEXP = dropEXP > std::numeric_limits<uint32_t>::max() / 5 ? std::numeric_limits<uint32_t>::max() : dropEXP * 5;
        power = SaturatingInt(static_cast<float>(power) * 2);
        // The gauge was given the old maximum during set-up and needs the enlarged one, or its
        // proportions would no longer match currentHP.
        if (HPController* hp = hpController.get()) hp->SetStatus(maxHP, isPlayer);
    }
}

// Creates the figure once and puts it at its start: enemies directly in their lane, the player
// side at the entry point from which SelfUpdate lets it jump in. An existing figure or an empty
// AnimationList ends the call with nothing changed.
void CharacterController::AnimationStart() {
    if (animCharacter || AnimationList.empty()) return;
    if (GameObject* gauge = HPGauge.get()) gauge->SetActive(true);
    GameObject* figure = engine::Instantiate(AnimationList, nullptr);
    if (!figure) return;
    GameObject* root = GameObject::Find(isPlayer ? "CharactaesPlayer" : "CharactaesEnemy");
    if (root) figure->transform()->SetParent(root->transform(), true);
    animCharacter = figure;
    // Asks SelfUpdate to look for the animation player on the coming steps. Until it is found,
    // isAnimInit stays unset and AnimChange ignores requests.
    isLayerChange = true;
    isActive = true;
    engine::Transform* ft = figure->transform();
    if (setID == CID::Dragon) {
        if (GameObject* breath = engine::Instantiate(option1, ft)) {
            breath->transform()->localPosition = Vector3(-6, 0, 0);
            blessManager = breath->GetComponent<DragonBlessManager>();
        }
        if (DragonBlessManager* b = blessManager.get()) {
            if (setRank == 3) b->BlueFireSet();
            b->RangeSet(dragonBaseRange);
        }
        attackRange = dragonBaseRange;
    } else if (setID == CID::Archer || setID == CID::Manager2) {
        // The projectile object is put beside the figure, not under it, so it does not inherit the
        // figure's scale and has to be removed separately in OnDestroy.
        if (GameObject* shot = engine::Instantiate(option1, ft->parent())) arrowManager = shot->GetComponent<ArcherArrowManager>();
    }
    // Zero scale keeps the figure invisible until SelfUpdate gives it its real size.
    ft->localScale = Vector3(0, 0, 1);
    int point;
    if (!IsPartyId(setID)) {
        point = engine::Random::Range(0, Constants::FIELD_POINT_MAX + 1);
        // The sorting order follows the lane, so figures in different lanes overlap consistently:
        // point 0 sorts at 1, point 3 at 4.
        setLayerNo = point + 1;
    } else {
        point = Constants::FIELD_POINT_MAX - ((setID == CID::Manager1 && setRank == 2) ? 2 : 0);
        setLayerNo = point + 2;
    }
    const float y = Constants::GetBattleFieldY(setID, point);
    if (!isPlayer) {
        ft->localPosition = Vector3(PosChange, y, 1);
        fieldGroundChangedY = ft->position().y;
    } else {
        isSpawnGroundTouch = true;
        accelY = 0.3f;
        ft->localPosition = Vector3(fieldPlayerStartX, fieldPlayerStartY, 1);
        spawnCount = SPAWN_TIMING;
        isSpawnVis = false;
        // The lane height is only remembered here. The figure first lands at fieldGroundBaseY, and
        // MoveUpdate then brings it to this height in the direction held by moveStat.
        fieldPlayerCharaMoveY = y;
        setKnockbackMax = fieldPlayerStartX;
        moveStat = y > fieldGroundBaseY ? FIELD_MOVE_STAT::UP : FIELD_MOVE_STAT::DOWN;
        fieldGroundChangedY = y;
    }
}

// ----- animation requests -----

void CharacterController::PlayAnim(AP pattern, AP request, int count, int startCut, int endCut) {
    SpriteAnimationPlayer* p = currentScriptRoot.get();
    if (!p) return;
    const std::string& name = ClipName(setID, pattern);
    if (!p->HasClip(name)) {
        isReserveAnimChange = true;
        reserveAnimPattern = request;
        return;
    }
    p->Play(name, count, startCut, endCut);
    // Recorded only when a clip has really been started; a postponed request leaves the former
    // record in place.
    lastPlayed_ = name;
    lastCount_ = count;
    lastStartCut_ = startCut;
    lastEndCut_ = endCut;
}

// Starts the clip for a request and sets the state that belongs to it: hit counters, skill phase,
// chant time, projectile or trap. Before the figure and its player are ready it returns without
// storing the request, which is why SelfUpdate asks for Walk itself once they are.
void CharacterController::AnimChange(AP pattern) {
    if (!animCharacter || !isAnimInit || !currentScriptRoot) return;
    switch (pattern) {
        case AP::Attack:
            // Every attack request begins a new cycle, so both counters go back to 0 together. The
            // next hit is then again the first entry of atkTimingPattern.
            attackCnt = 0;
            atkPatternCnt = 0;
            skillFase = SkillFase::Start;
            switch (setID) {
                case CID::Witch:
                    PlayAnim(AP::Attack, pattern, 2, 0, 20);
                    skillChantFrame = 105;
                    break;
                case CID::Dragon:
                    PlayAnim(AP::Attack, pattern, 1, 0, 0);
                    attackRange = dragonBaseRange;
                    if (DragonBlessManager* b = blessManager.get()) {
                        b->RangeSet(dragonBaseRange);
                        b->BlessReset();
                    }
                    break;
                case CID::Archer:
                case CID::Manager2: {
                    engine::Transform* target = nullptr;
                    // At the goal the shot is aimed at the goal itself, otherwise at the first
                    // living target. m_Step must therefore hold its new value before Attack is
                    // requested.
                    if (m_Step == Step::MoveEnd) target = goalTrans.get();
                    else if (CharacterController* first = enemyOne(); first && first->currentHP > 0)
                        target = first->GetTransform();
                    if (!target) break;  // no living first target: nothing is played
                    PlayAnim(AP::Attack, pattern, 1, 0, 0);
                    LaunchProjectile(target);
                    break;
                }
                case CID::Brave:
                    // Once the chant has run out, the attack turns into the special. That request
                    // refills skillChantFrame, so ordinary attacks follow until it has been
                    // counted down again.
                    if (isHaveSpecialSkill && skillChantFrame <= 0) AnimChange(AP::Special);
                    else PlayAnim(AP::Attack, pattern, 1, 0, 0);
                    break;
                case CID::Wizard: PlayAnim(AP::Attack, pattern, 0, 0, -OFFSET_END_WIZARD); break;
                case CID::Healer: break;
                case CID::QUEEN:
                    PlayAnim(AP::Attack, pattern, 1, 0, -OFFSET_END_QUEEN);
                    skillChantFrame = skillChantFrameMax;
                    break;
                default:
                    PlayAnim(AP::Attack, pattern, 1, 0, 0);
                    JikkyouCheckAndPlay(JP::Attack, 30);
                    break;
            }
            break;
        case AP::Special:
            switch (setID) {
                case CID::Brave:
                    skillFase = SkillFase::Attack;
                    skillChantFrame = skillChantFrameMax;
                    JikkyouCheckAndPlay(JP::Skill, 100);
                    PlayAnim(AP::Special, pattern, 1, 0, 0);
                    break;
                case CID::Wizard:
                    skillFase = SkillFase::Attack;
                    JikkyouCheckAndPlay(JP::Attack, 100);
                    PlayAnim(AP::Attack, pattern, 1, 39, 0);
                    break;
                case CID::Healer:
                    skillFase = SkillFase::Attack;
                    JikkyouCheckAndPlay(JP::Attack, 100);
                    PlayAnim(AP::Attack, pattern, 1, 14, 0);
                    break;
                case CID::QUEEN:
                    // Unlike SkillFase::Attack, this phase does not stop AttackUpdate. It is not
                    // Start either, so the chant countdown is skipped and the hit counters keep
                    // running through the special. The Witch's Chant phase below works the same
                    // way.
                    skillFase = SkillFase::QueenAttack;
                    JikkyouCheckAndPlay(JP::Attack, 30);
                    PlayAnim(AP::Attack, pattern, 1, 25, 0);
                    break;
                case CID::Witch:
                    skillFase = SkillFase::Chant;
                    TrapGenerator(false);
                    PlayAnim(AP::Attack, pattern, 1, 77, 0);
                    break;
                default: PlayAnim(AP::Special, pattern, 1, 0, 0); break;
            }
            break;
        case AP::Walk:
            if (isBossSpawnAction) {
                switch (setID) {
                    case CID::Brave:
                        PlayAnim(setRank >= 2 ? AP::Special : AP::Spawn, pattern, 1, 0, 0);
                        yushaSoundCnt = 0;
                        break;
                    case CID::Wizard:
                    case CID::Fighter: PlayAnim(AP::Spawn, pattern, 1, 0, 0); break;
                    case CID::Healer: PlayAnim(AP::Wait1, pattern, 4, 0, 0); break;
                    case CID::Manager1: PlayAnim(AP::Smile, pattern, 5, 0, 0); break;
                    case CID::Manager2: PlayAnim(AP::Wait1, pattern, 3, 0, 0); break;
                    case CID::QUEEN: PlayAnim(AP::Smile, pattern, 4, 0, 0); break;
                    default: PlayAnim(AP::Walk, pattern, 0, 0, 0); break;
                }
                // Cleared before the wait begins, because MoveUpdate requests Walk again when the
                // entrance clip has ended. With the flag still set, the entrance would start over
                // each time.
                isBossSpawnAction = false;
                isBossSpawnAnimWait = true;
                ShowGauge(false);
            } else if (setID == CID::Wizard) {
                PlayAnim(AP::Attack, pattern, 0, 0, -OFFSET_END_WIZARD);
                // Back to Start so that MoveUpdate counts the chant down again; with any other
                // phase a figure that does not move would never reach its next special.
                skillFase = SkillFase::Start;
            } else if (setID == CID::Healer) {
                PlayAnim(AP::Attack, pattern, 0, 0, -OFFSET_END_HEALER);
                skillFase = SkillFase::Start;
            } else if (setID == CID::QUEEN) {
                PlayAnim(AP::Walk2, pattern, 0, 0, 0);
            } else {
                PlayAnim(AP::Walk, pattern, 0, 0, 0);
            }
            break;
        case AP::Damage:
            PlayAnim(AP::Damage, pattern, 1, 0, 0);
            JikkyouCheckAndPlay(JP::Damage, 30);
            break;
        default: PlayAnim(pattern, pattern, 0, 0, 0); break;
    }
    // A clip started while the screen is stopped would run on its own, so it is paused at once. A
    // figure flying from a blow is exempt.
    if (isScreenStop && !isBlowing)
        if (SpriteAnimationPlayer* p = currentScriptRoot.get()) p->Pause(true);
}

void CharacterController::JikkyouCheckAndPlay(JP pattern, int percent) {
    // A controller that was given no queue stays silent, and the random draw is not made for it.
    if (!jikkyouM) return;
    if (!KUtil::isRandom(percent)) return;
    jikkyouM(setID, pattern, isPlayer, setRank);
}

// ----- the step -----

void CharacterController::HPGaugePlace() { PlaceGauge(fieldFrame ? fieldFrame->Epoch() : 0); }

// Puts the gauge at the figure's world place plus its offset, and records that place in
// stepEndPos_ for the step. Epoch 0 stands for no usable frame: the memo is then neither trusted
// nor written, and everything is computed.
void CharacterController::PlaceGauge(uint64_t epoch) {
    GameObject* gauge = HPGauge.get();
    GameObject* figure = animCharacter.get();
    if (!gauge || !figure) return;
    engine::Transform* f = figure->transform();
    engine::Transform* g = gauge->transform();
    // Under the same frame the same figure place is the same world place, and the same world
    // place gives the gauge the same local place: when both still hold what the last placing
    // found and left, placing again changes nothing.
    GaugeMemo& m = gaugeMemo_;
    // The figure hangs where the memo's placing found it, under this look (FigureMemoHolds
    // without the local place), and the gauge too.
    const bool figureHung = epoch != 0 && m.epoch == epoch && m.figure == f && m.figureParent == f->parent();
    const bool hung = figureHung && m.gauge == g && m.gaugeParent == g->parent();
    const bool figureHeld = figureHung && FieldFrame::SameBits(m.figureLocal, f->localPosition);
    if (figureHeld && hung && FieldFrame::SameBits(m.gaugeLocal, g->localPosition) &&
        FieldFrame::SameBits(m.offsetX, fieldHPgaugePosX) && FieldFrame::SameBits(m.offsetY, fieldHPgaugePosY)) {
#ifndef NDEBUG
        // Debug builds compute the skipped result after all and report whether it matches the memo
        // bit for bit.
        const Vector3 p = f->position();
        const Vector3 w(p.x + fieldHPgaugePosX, p.y + fieldHPgaugePosY, 0);
        fieldFrame->NoteCheck(FieldFrame::SameBits(m.figureWorld, p) &&
                              FieldFrame::SameBits(m.gaugeLocal, g->parent() ? g->parent()->InverseTransformPoint(w) : w));
#endif
        // The shortcut has to publish the position as well, since SelfUpdate cleared the known
        // flag just before the call.
        stepEndPos_ = m.figureWorld;
        stepEndPosKnown_ = true;
        return;
    }
#ifndef NDEBUG
    if (figureHeld) fieldFrame->NoteCheck(FieldFrame::SameBits(m.figureWorld, f->position()));
#endif
    // Even when only the gauge has to move, an unchanged figure saves the walk up its parents for
    // the world position.
    const Vector3 p = figureHeld ? m.figureWorld : f->position();
    stepEndPos_ = p;
    stepEndPosKnown_ = true;
    g->SetPosition(Vector3(p.x + fieldHPgaugePosX, p.y + fieldHPgaugePosY, 0));
    if (epoch == 0) return;
    // Kept only while both hang under the frame (known already for the parents of this epoch's memo).
    if (!hung) {
        if (!fieldFrame->Watches(f->parent()) || !fieldFrame->Watches(g->parent())) {
            // Epoch 0 never matches, so this voids the memo. A parent that is not watched could
            // move without the epoch telling of it.
            m.epoch = 0;
            return;
        }
        m.epoch = epoch;
        m.figure = f;
        m.figureParent = f->parent();
        m.gauge = g;
        m.gaugeParent = g->parent();
    }
    m.figureLocal = f->localPosition;
    m.figureWorld = p;
    // Read back after SetPosition, because the local place depends on the gauge's parent. The next
    // call compares against exactly this value.
    m.gaugeLocal = g->localPosition;
    m.offsetX = fieldHPgaugePosX;
    m.offsetY = fieldHPgaugePosY;
}

// One step of walking, with the waits that take its place. The order of the checks decides what
// holds up what: paralysis also halts an entrance clip and a chant, and a figure in battle gets no
// further than the isBattle test.
void CharacterController::MoveUpdate(uint64_t epoch) {
    if (!isActive) return;
    if (paralysisCnt > 0) {
        ParalysisAction();
        return;
    }
    if (isBossSpawnAnimWait) {
        // Raises the sound on the third step of the entrance. The count stops at 255, so it cannot
        // come round to 3 a second time.
        if (setID == CID::Brave && setRank == 2 && yushaSoundCnt < 255 && ++yushaSoundCnt == 3) {
            isSoundOn = true;
            soundType = SoundType::YushaSound;
        }
        if (!IsAnimationPlay()) {
            ShowGauge(true);
            if (GameObject* crown = kingMark.get()) crown->SetActive(true);
            isBossSpawnAnimWait = false;
            AnimChange(AP::Walk);
        }
        return;
    }
    if (isDontMove) {
        if (skillFase == SkillFase::Start && --skillChantFrame <= 0) AnimChange(AP::Special);
        return;
    }
    if (isBattle) return;
    // The chant also runs down while walking, so a figure can arrive at a fight with its special
    // ready.
    if (skillChantFrame > 0) --skillChantFrame;
    if (isReserveAnimChange) {
        // Cleared before the request, because AnimChange sets it again if the clip is still
        // missing. Clearing it afterwards would lose the retry.
        isReserveAnimChange = false;
        AnimChange(reserveAnimPattern);
    }
    GameObject* figure = animCharacter.get();
    if (!figure || isSpawnGroundTouch) return;  // a monster still falling in does not walk yet
    engine::Transform* ft = figure->transform();
    Vector3 p = FigureWorldAt(ft, epoch);
    if (isPlayer && !isNotMonster && moveStat != FIELD_MOVE_STAT::NONE) {
        // The lane change runs at half the walking pace: at speed 0.02 and speed-up 1.5, a step
        // goes 0.03 sideways and 0.015 up or down. Going down starts at once, going up only beyond
        // fieldPlayerMoveYChangePosX, and both end exactly on the lane height.
        const float dy = 0.5f * speed * chaSpeedup;
        if (moveStat == FIELD_MOVE_STAT::DOWN) {
            p.y -= dy;
            if (p.y <= fieldPlayerCharaMoveY) {
                p.y = fieldPlayerCharaMoveY;
                moveStat = FIELD_MOVE_STAT::NONE;
            }
        } else if (p.x > fieldPlayerMoveYChangePosX) {
            p.y += dy;
            if (p.y >= fieldPlayerCharaMoveY) {
                p.y = fieldPlayerCharaMoveY;
                moveStat = FIELD_MOVE_STAT::NONE;
            }
        }
    }
    p.x += speed * chaSpeedup;
    bool arrived = false;
    if (engine::Transform* goal = goalTrans.get()) {
        const float gx = fieldFrame ? fieldFrame->PositionAt(goal, epoch).x : goal->position().x;
        // The figure is set onto its stopping point, so a long step cannot overshoot. With range 2
        // and a goal at 10, the player side stops at 10 - 2 + 1 = 9. An enemy with the same range
        // and a goal at -10 stops at -8, without the extra unit.
        if (isPlayer && p.x + attackRange >= gx + 1) {
            p.x = gx - attackRange + 1;
            arrived = true;
        } else if (!isPlayer && p.x - attackRange <= gx) {
            p.x = gx + attackRange;
            arrived = true;
        }
    }
    ft->SetPosition(Vector3(p.x, p.y, 0));
    if (arrived) {
        // Set before the request below: AnimChange reads m_Step to let a shooter aim at the goal
        // instead of at an enemy.
        m_Step = Step::MoveEnd;
        AnimChange(AP::Attack);
    }
}

// The attack cycle's step (the fighting it starts lives with the rest of the fighting).
void CharacterController::AttackUpdate() {
    if (!isBattle) {
        BattleEnd();
        return;
    }
    if (paralysisCnt > 0) {
        ParalysisAction();
        return;
    }
    if (isHaveSpecialSkill) {
        // While the special runs, the ordinary cycle stands still; neither hits nor steps are
        // counted.
        if (skillFase == SkillFase::Attack) return;
        if (skillFase == SkillFase::Start) {
            --skillChantFrame;
            if (skillChantFrame <= 0) {
                // With no target left, a finished chant is not spent on a special. Control falls
                // through to the ordinary cycle, which can then end the battle.
                if (!enemyMonster.empty()) {
                    AnimChange(AP::Special);
                    return;
                }
            } else {
                if (setID == CID::QUEEN) return;
                if (setID == CID::Witch && !enemyMonster.empty()) {
                    CharacterController* first = enemyOne();
                    if (!first || first->currentHP <= 0) {
                        RemoveTargetAt(0);
                        BattleEnd();
                    }
                }
            }
        }
    }
    const size_t n = enemyMonster.size();
    ++attackCnt;
    bool noTargets = n == 0;
    // With timings 10 and 25, the first hit falls on step 10 and the second on step 25, at most
    // one per step. The count is tested first, so the pattern is never read past its end, even
    // when it is empty.
    const bool hitStep =
        atkPatternCnt < atkPatternMax && attackCnt >= atkTimingPattern[static_cast<size_t>(atkPatternCnt)];
    if (hitStep) {
        ++atkPatternCnt;
        if (setID == CID::Witch || IsShooter()) {
            // The tornado and the projectile deal the damage.
        } else if (setID == CID::Shield) {
            // A shield deals nothing, yet lets its fallen targets go like anyone.
            DropLostTargets(false);
            noTargets = noTargets || enemyMonster.empty();
        } else if (setID == CID::Chemist) {
            TrapGenerator(false);
        } else if (n >= 1) {
            AttackCheck(false);
        }
    } else {
        // Staggered targets are let go, and so are fallen (removed) or inactive ones.
        DropLostTargets(true);
        noTargets = noTargets || enemyMonster.empty();
    }
    if (m_Step != Step::Attack) return;  // the fight ended above (a trap without a living target)
    const bool allHits = atkPatternCnt >= atkPatternMax;
    // A break frame of 0 or less turns the early exit off. With 30, a figure that has lost its
    // targets can leave from step 30 on, although its clip is still playing.
    const bool breakPassed = atkBreakFrame >= 1 && attackCnt >= atkBreakFrame;
    if ((IsShooter() && atkPatternCnt >= 1) || noTargets) {
        if ((allHits && !IsAnimationPlay()) || breakPassed) BattleEnd();
        return;
    }
    if (!allHits || IsAnimationPlay()) return;
    // Asks the list again, because noTargets was worked out before AttackCheck, which may have
    // changed the targets.
    if (setID == CID::Dragon && enemyMonster.empty()) {
        BattleEnd();
        return;
    }
    // Targets remain and the clip is over, so the next cycle begins; the request resets both
    // counters.
    AnimChange(AP::Attack);
}

// Advances the figure by one step. The order matters: falling and flying settle the place first,
// the animation player is picked up before the state update that needs it, and the gauge comes
// last so that it follows the final position.
void CharacterController::SelfUpdate() {
    // The frame is touched only between steps: one look serves the whole step.
    const uint64_t epoch = fieldFrame ? fieldFrame->Epoch() : 0;
    GameObject* figure = animCharacter.get();
    // 1. falling in, or flying from a blow
    if (isActive && figure) {
        if (isSpawnGroundTouch) {
            if (spawnCount > 0) --spawnCount;
            // When the wait is over, the first step only makes the figure visible; the jump itself
            // begins on the step after it.
            if (spawnCount <= 0) {
                if (!isSpawnVis) {
                    isSpawnVis = true;
                    figure->transform()->localScale = Vector3(0.01f, 0.01f, 1);
                    ShowGauge(true);
                } else {
                    Vector3 p = FigureWorld();
                    p.y += accelY;
                    accelY -= COMMON_GRAVITY;
                    // Landing counts only on the way down. The jump starts with upward speed, and
                    // a start below the ground height would otherwise be taken for a landing at
                    // once.
                    if (accelY <= 0 && p.y < fieldGroundBaseY) {
                        p.y = fieldGroundBaseY;
                        isSpawnGroundTouch = false;
                    }
                    FigureSetWorld(p);
                }
            }
        } else if (isBlowing) {
            Vector3 p = FigureWorld();
            if (isPlayer) {
                p.x -= blowMoveX;
            } else if (GetLocalPos().x <= setKnockbackMax) {
                p.x += blowMoveX;
            } else {
                if (blowMoveX > 0.1f)
                    HitDamage(static_cast<int>(static_cast<float>(maxHP) * 0.1f), 0, CID::QUEEN, Constants::BADSTATUS::None);
                blowMoveX = 0;
            }
            p.y += accelY;
            accelY -= COMMON_GRAVITY;
            if (p.y < fieldGroundChangedY) {
                p.y = fieldGroundChangedY;
                isBlowing = false;
            }
            // The handle is read again, since HitDamage may have run since the figure was fetched.
            // Only x and y are replaced; z is kept.
            if (GameObject* f = animCharacter.get()) f->transform()->SetPosition(Vector3(p.x, p.y, f->transform()->position().z));
        }
        figure = animCharacter.get();  // read again after the work above (nothing else runs in between)
    }
    // 2. the figure's player, sorting and facing, once it is ready
    if (isLayerChange && figure) {
        if (SpriteAnimationPlayer* p = SpriteAnimationPlayer::FindReady(figure)) {
            p->sortingOrder = setLayerNo;
            // Both this and currentScriptRoot must be set before the Walk request below, which
            // AnimChange would otherwise ignore.
            isAnimInit = true;
            currentScriptRoot = p;
            isLayerChange = false;
            if (!isPlayer) {
                ShowGauge(true);
                // With an entrance still to play, the crown stays hidden and MoveUpdate shows it
                // afterwards.
                if (_isBoss && !isBossSpawnAction)
                    if (GameObject* crown = kingMark.get()) crown->SetActive(true);
                // A negative x scale mirrors the figure. Enemies with ids 1 to 6 and 513 to 516
                // are mirrored, the others keep their drawn direction.
                const float sx = (IsBoardMonsterId(setID) || (static_cast<int>(setID) >= 513 && static_cast<int>(setID) <= 516))
                                     ? -0.01f
                                     : 0.01f;
                figure->transform()->localScale = Vector3(sx, 0.01f, 1);
            } else if (setID == CID::Dragon) {
                if (DragonBlessManager* b = blessManager.get()) b->SetLayer(setLayerNo);
            }
            AnimChange(AP::Walk);
        }
    }
    // 3. the state's update
    if (!isScreenStop) {
        switch (m_Step) {
            case Step::Attack: AttackUpdate(); break;
            case Step::Damage: DamageUpdate(); break;
            case Step::Dead: DeadUpdate(); break;
            case Step::Move: MoveUpdate(epoch); break;
            case Step::MoveEnd: MoveEndUpdate(); break;
            case Step::DeadTransparent: DeadTransparentUpdate(); break;
            default: break;
        }
    } else if (m_Step == Step::Damage) {
        DamageUpdate();
    }
    // 4. hit sparks (an idle set is not visited)
    if (sparksBusy_)
        if (HitEffect* h = hitEffect.get()) {
            h->SelfUpdate();
            // The effect raises the flag through onBusy, and this clears it once the sparks are
            // done, so idle effects cost nothing per step.
            sparksBusy_ = h->isBusy();
        }
    // 5. breath, poison, hunger, projectile arrival
    if (isActive && !isScreenStop) {
        if (setID == CID::Dragon)
            if (DragonBlessManager* b = blessManager.get()) {
                b->SetLayer(setLayerNo);
                b->SelfUpdate();
            }
        if (poisonCnt > 0) PoisonUpdate();
        if (isHungryDamage) HungryUpdate();
        if (arrowManager) ArrowArrivalUpdate();
    }
    // 6. the gauge follows the figure, while there is one
    stepEndPosKnown_ = false;
    PlaceGauge(epoch);
}

// The attack cycle at the goal, with the same timing rule as AttackUpdate but no targets. Each hit
// adds power to directAttack: 40 power and two hits per cycle give 80. A Shield uses up its hits
// without adding anything, and a Chemist sets off its trap instead.
void CharacterController::MoveEndUpdate() {
    if (atkPatternCnt >= atkPatternMax && !IsAnimationPlay()) {
        AnimChange(AP::Attack);
        return;
    }
    ++attackCnt;
    if (atkPatternCnt < atkPatternMax && attackCnt >= atkTimingPattern[static_cast<size_t>(atkPatternCnt)]) {
        ++atkPatternCnt;
        if (setID == CID::Shield) return;
        if (setID == CID::Chemist) TrapGenerator(true);
        else directAttack = SaturatingInt(static_cast<float>(directAttack) + static_cast<float>(power));
    }
}

// Lowers the opacity by the elapsed time, so a full opacity of 1 is used up when the steps add up
// to 1. isDead is set on a later step, after the projectile has been removed; a figure without an
// animation player skips the fade.
void CharacterController::DeadTransparentUpdate() {
    SpriteAnimationPlayer* p = currentScriptRoot.get();
    if (p && p->opacity > 0) {
        p->opacity = std::max(0.0f, p->opacity - engine::Time::deltaTime);
        return;
    }
    if (ArcherArrowManager* a = arrowManager.get()) a->Remove();
    arrowManager.reset();
    isDead = true;
}

// Recomputes a living monster's values, for instance after a bonus has changed, and keeps its
// share of HP and stamina: 50 of 200 HP becomes 75 when the new maximum is 300. Enemies, allies
// and fallen monsters are left alone.
void CharacterController::MonsterStatuReset() {
    if (!isPlayer || isNotMonster || currentHP <= 0 || !status_ || maxHP <= 0) return;
    const double hpFrac = static_cast<double>(currentHP) / static_cast<double>(maxHP);
    const double staFrac = maxStamina > 0 ? static_cast<double>(currentStamina) / static_cast<double>(maxStamina) : 1.0;
    // statusSet resets these three. Without saving them, a Dragon would lose the range
    // AnimationStart gave it, and a chant under way would begin again.
    const float keepSpeedup = chaSpeedup;
    const float keepRange = attackRange;
    const int keepChant = skillChantFrame;
    statusSet(true);
    chaSpeedup = keepSpeedup;
    attackRange = keepRange;
    skillChantFrame = keepChant;
    // Truncation could turn a small remainder into 0 and so kill a living monster; at least 1 is
    // kept.
    currentHP = std::max(1, static_cast<int>(hpFrac * static_cast<double>(maxHP)));
    currentStamina = std::max(1, static_cast<int>(staFrac * static_cast<double>(maxStamina)));
    if (HPController* hp = hpController.get()) {
        hp->SetStatus(maxHP, true);
        hp->SetCurrentHP(currentHP);
    }
}

void CharacterController::CharacterSpeedUp() { chaSpeedup = ChaLvupData::GameSpeedUp(); }

// The order is stored as well as applied, so a call made before the animation player is ready
// still takes effect: SelfUpdate copies setLayerNo to the player when it finds it.
void CharacterController::SetLayer(int order) {
    setLayerNo = order;
    if (SpriteAnimationPlayer* p = currentScriptRoot.get()) p->sortingOrder = order;
}

SpriteAnimationPlayer* CharacterController::GetScriptRoot() const { return isAnimInit ? currentScriptRoot.get() : nullptr; }

// Takes the figure out of play first, then releases targets, projectile, gauge and figure. The
// gauge and the projectile have handles of their own here and are removed one by one. Every handle
// is tested, so a set-up that stopped halfway can be torn down too.
void CharacterController::OnDestroy() {
    isActive = false;
    isBattle = false;
    ClearTargets();
    if (ArcherArrowManager* a = arrowManager.get()) a->Remove();
    arrowManager.reset();
    if (GameObject* gauge = HPGauge.get()) engine::Object::Destroy(gauge);
    HPGauge.reset();
    if (GameObject* figure = animCharacter.get()) engine::Object::Destroy(figure);
    animCharacter.reset();
}

// ----- read-outs -----

engine::Transform* CharacterController::GetParent() const {
    engine::Transform* t = GetTransform();
    return t ? t->parent() : nullptr;
}

engine::Vector2 CharacterController::GetMonsterPos() const {
    const Vector3 p = FigureWorld();
    return engine::Vector2(p.x, p.y);
}

// The first target, or null when the list is empty or its first handle no longer resolves; callers
// have to check. A returned target may already have fallen, so its currentHP needs a test as well.
CharacterController* CharacterController::enemyOne() const {
    return enemyMonster.empty() ? nullptr : enemyMonster.front().get();
}

// speed carries the side's sign, so the result lies towards larger x for the player side and
// smaller x for enemies.
float CharacterController::GetMoveAfterPos(float seconds) const { return FigureWorld().x + speed * seconds; }

void CharacterController::FigureSetWorld(Vector3 p) {
    if (engine::Transform* t = GetTransform()) t->SetPosition(p);
}

void CharacterController::FigureSetLocalX(float x) {
    // Writes the one component directly, so the local y and z stay as they are. Without a figure
    // nothing happens.
    if (engine::Transform* t = GetTransform()) t->localPosition.x = x;
}

void CharacterController::ShowGauge(bool on) {
    if (GameObject* gauge = HPGauge.get()) gauge->SetActive(on);
}
