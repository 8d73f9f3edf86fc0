// The character's fighting: attack cycle, hits taken, stagger and death flights, knock-back,
// bad statuses, healing and the special moves of heroes.
#include <algorithm>
#include <cmath>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Templates.h"
#include "game/battle/characters/ArcherArrowManager.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/effects/DamageAnim.h"
#include "game/battle/effects/DragonBlessManager.h"
#include "game/battle/effects/EndBlessMove.h"
#include "game/battle/effects/HPController.h"
#include "game/battle/effects/HitEffect.h"
#include "game/common/state/Main.h"

using engine::GameObject;
using engine::SpriteAnimationPlayer;
using engine::Vector3;
using BAD = Constants::BADSTATUS;

void CharacterController::ClearTargets() {
    enemyMonster.clear();
    enemyIDs.clear();
}

// enemyMonster and enemyIDs are parallel lists, so an entry must leave both at the same index.
// Each length is checked on its own.
void CharacterController::RemoveTargetAt(size_t index) {
    if (index < enemyMonster.size()) enemyMonster.erase(enemyMonster.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < enemyIDs.size()) enemyIDs.erase(enemyIDs.begin() + static_cast<std::ptrdiff_t>(index));
}

void CharacterController::AnimationToAttack() {
    if (m_Step == Step::Attack || m_Step == Step::Damage) return;
    // The step and the fight are set first, so a shooter pulled from its goal aims at its target.
    m_Step = Step::Attack;
    isBattle = true;
    AnimChange(AP::Attack);
}

// Strikes each target once and drops those that are gone, dead, inactive or newly staggered.
// Returns false if a struck target still has HP, otherwise isEnemyZero unchanged. A staggered
// survivor counts as alive although it leaves the list, so false does not mean that targets
// remain.
bool CharacterController::AttackCheck(bool isEnemyZero) {
    bool someAlive = false;
    bool narrowed = false;
    engine::Ref<CharacterController> shield;
    // The index moves on only when a target is kept; after a removal the next target has slid into
    // the same place.
    for (size_t i = 0; i < enemyMonster.size();) {
        CharacterController* t = enemyMonster[i].get();
        if (!t) {
            RemoveTargetAt(i);
            continue;
        }
        // Kept to tell a stagger caused by this hit from one already under way; only a new one
        // drops the target from the list.
        const Step before = t->m_Step;
        t->HitDamage(power, stanPow, setID, BAD::None);
        // Comes after the damage, so a target killed by the hit is already inactive and takes no
        // status.
        t->BadStatusUp(haveBadStatus, badStatusPower);
        const bool staggered = t->m_Step == Step::Damage && before != Step::Damage;
        if (t->currentHP > 0) someAlive = true;
        // A living Shield shortens the Dragon's reach to its own distance. The range can only
        // shrink, so with Shields at 4 and 3 the one at 3 decides, whichever comes first.
        if (setID == CID::Dragon && t->setID == CID::Shield && t->currentHP > 0) {
            if (DragonBlessRangeChange(std::fabs(GetPos().x - t->GetPos().x))) {
                narrowed = true;
                shield = t;
            }
        }
        if (t->currentHP > 0 && !staggered && t->isActive) ++i;
        else RemoveTargetAt(i);
    }
    if (narrowed) {
        const float x = GetPos().x;
        // Targets beyond the narrowed range leave only now, after this attack has struck them.
        // Running backwards keeps a removal from shifting entries not yet visited, and the Shield
        // that set the range is kept without a distance test.
        for (size_t i = enemyMonster.size(); i-- > 0;) {
            CharacterController* t = enemyMonster[i].get();
            if (t == shield.get() && t) continue;
            if (!t || t->currentHP <= 0 || std::fabs(x - t->GetPos().x) > attackRange) RemoveTargetAt(i);
        }
    }
    isSoundOn = true;
    soundType = SoundType::Attack;
    return someAlive ? false : isEnemyZero;
}

// Only raises isCreateTrap and stores the place in EnemyPos. The trap goes to the goal or to the
// first target; if that target is dead or gone, the fight ends even when others are still listed.
void CharacterController::TrapGenerator(bool isGoal) {
    if (isGoal) {
        if (engine::Transform* goal = goalTrans.get()) {
            isCreateTrap = true;
            EnemyPos = goal->position();
        }
        return;
    }
    CharacterController* first = enemyOne();
    if (first && first->currentHP > 0) {
        isCreateTrap = true;
        EnemyPos = first->GetPos();
        return;
    }
    if (!enemyMonster.empty()) RemoveTargetAt(0);
    BattleEnd();
}

void CharacterController::BattleEnd() {
    if (setID == CID::Dragon)
        if (DragonBlessManager* b = blessManager.get()) b->BlessEndForceVisOut();
    isBattle = false;
    ClearTargets();
    AnimChange(AP::Walk);
    m_Step = Step::Move;
}

void CharacterController::LaunchProjectile(engine::Transform* target) {
    ArcherArrowManager* a = arrowManager.get();
    engine::Transform* self = GetTransform();
    if (!a || !self || !target) return;
    a->SetTarget(self, target, setID, setRank);
}

// Turns the projectile's isArrowEnd into one attack. Clearing the flag is what keeps the same
// arrival from striking again on the next call, and it is cleared even when no target is left.
void CharacterController::ArrowArrivalUpdate() {
    ArcherArrowManager* a = arrowManager.get();
    if (!a || !a->isArrowEnd) return;
    if (!enemyMonster.empty()) AttackCheck(false);
    a->isArrowEnd = false;
}

// ----- hits taken -----

void CharacterController::HitDamage(int damage, int16_t attackStan, CID attackCharaID, BAD badStat) {
    // Death clears isActive below, so later hits stop here and the death branch runs only once.
    if (!isActive) return;
    currentHP = SaturatingInt(static_cast<float>(currentHP) - static_cast<float>(damage));
    bool stagger = false;
    // Stamina does not drain during a stagger, though HP does, so a character in the air cannot be
    // staggered anew. With stamina 10 and attackStan 4 it goes 6, 2, -2: the third hit staggers,
    // and stamina returns to maxStamina.
    if (m_Step != Step::Damage) {
        currentStamina -= attackStan;
        stagger = currentStamina <= 0;
    }
    if (HPController* hp = hpController.get()) hp->SetCurrentHP(currentHP);
    const bool killed = currentHP <= 0;
    // Tested before the stagger, so a blow that exhausts both HP and stamina starts the death
    // flight.
    if (killed) {
        isActive = false;
        isBattle = false;
        if (GameObject* gauge = HPGauge.get()) {
            gauge->SetActive(false);
            engine::Object::Destroy(gauge);
        }
        HPGauge.reset();
        isOnceCheckDead = true;
        // PoisonUpdate resets the tint only for an active character, so a death while a status is
        // still counting clears it here.
        if (poisonCnt > 0 || paralysisCnt > 0) CharacterColorReset();
        AnimChange(AP::Damage);
        m_Step = Step::Dead;
        accelY = _isBoss ? 0.3f : 0.225f;
    } else if (stagger) {
        isBattle = false;
        accelY = YARARE_ACCELY;
        yarareBoundCnt = 1;
        stanCheckCnt = static_cast<int>(static_cast<float>(Main::fps) * 0.5f);
        m_Step = Step::Damage;
        AnimChange(AP::Damage);
        currentStamina = maxStamina;
        ClearTargets();
    }
    // Hunger damage shows neither effect nor number. Poison shows only the number, a plain hit
    // adds the effect and a sound, and zero damage shows nothing.
    if (damage > 0 && badStat != BAD::Hungry) {
        if (badStat == BAD::None) {
            if (HitEffect* h = hitEffect.get()) h->AnimationStart();
            isSoundOn = true;
            if (killed && _isBoss && Main::isNormalBattle()) {
                soundType = SoundType::FinishHit;
            } else {
                soundType = SoundType::Hit;
                hitSoundToAttackEnemyID = attackCharaID;
            }
        }
        if (badStat == BAD::None || badStat == BAD::Poison)
            if (DamageAnim* d = dAnim.get())
                d->CreateAnimation(damage, GetPos() + Vector3(fieldHPgaugePosX, fieldHPgaugePosY, 0), badStat);
    }
}

// Moves the figure one step along a stagger or death flight and returns true once it comes to
// rest. The player's side is pushed left and the other side right; a living enemy stops drifting
// once past setKnockbackMax, a dead one does not.
bool CharacterController::YarareChecker(bool dead) {
    Vector3 p = GetPos();
    if (isPlayer) p.x -= 0.09f;
    else if (dead || GetLocalPos().x <= setKnockbackMax) p.x += 0.09f;
    // accelY acts as the vertical speed per step: the height changes by it first, then gravity
    // lowers it for the next step.
    p.y += accelY;
    accelY -= dead ? DEAD_GRAVITY : COMMON_GRAVITY;
    bool landed = false;
    if (p.y <= fieldGroundChangedY) {
        p.y = fieldGroundChangedY;
        // A stagger with yarareBoundCnt at 1 bounces on its first touch of the ground and lands on
        // the second. A death flight lands on the first.
        if (!dead && yarareBoundCnt > 0) {
            --yarareBoundCnt;
            accelY = 0.075f;
        } else {
            landed = true;
        }
    }
    // The z is the figure's world z as read above: its local place has not changed since.
    if (engine::Transform* t = GetTransform()) t->SetPosition(Vector3(p.x, p.y, p.z));
    return landed;
}

void CharacterController::DamageUpdate() {
    // While the screen is stopped a figure in the air may still fall, but its landing is ignored
    // here. The step changes only after the stop, when the next call finds it on the ground again.
    if (isScreenStop) {
        if (GetPos().y > fieldGroundChangedY) YarareChecker(false);
        return;
    }
    if (stanCheckCnt > 0) --stanCheckCnt;
    if (!YarareChecker(false)) return;
    stanCheckCnt = 0;
    // HitDamage and Knockback both clear isBattle, so the attack resumes only if a fight was begun
    // again during the flight.
    if (isBattle) {
        m_Step = Step::Attack;
    } else {
        AnimChange(AP::Walk);
        m_Step = Step::Move;
    }
}

// When the death flight lands, a monster is finished at once through isDead. Others lie down and
// pass to DeadTransparent, with isDead not yet set.
void CharacterController::DeadUpdate() {
    if (!YarareChecker(true)) return;
    if (!isNotMonster) {
        m_Step = Step::None;
        isDead = true;
    } else {
        m_Step = Step::DeadTransparent;
        AnimChange(AP::Down);
        isActive = false;
        if (_isBoss) {
            if (GameObject* crown = kingMark.get()) crown->SetActive(false);
            if (Main::isNormalBattle()) {
                isSoundOn = true;
                soundType = SoundType::FinishDown;
            }
        }
    }
    HPGaugeRemove();
}

// Sets neither accelY nor the bounce count, so the flight uses whatever they hold; YarareJump
// supplies both.
void CharacterController::Knockback() {
    AnimChange(AP::Damage);
    m_Step = Step::Damage;
    isBattle = false;
}

void CharacterController::YarareJump() {
    accelY = YARARE_ACCELY;
    yarareBoundCnt = 1;
}

void CharacterController::Blow(BLOW_TYPE kind) {
    const int k = static_cast<int>(kind);
    if (k <= 0 || k > 12) return;
    static const float xs[] = {BLOW_MOVE_X_SMALL, BLOW_MOVE_X_MIDDLE, BLOW_MOVE_X_BIG, BLOW_MOVE_X_GIGANT};
    static const float ys[] = {BLOW_MOVE_Y_SMALL, BLOW_MOVE_Y_MIDDLE, BLOW_MOVE_Y_BIG};
    isBlowing = true;
    isBattle = false;
    ClearTargets();
    // Kinds 1-12 form a grid of four widths by three heights. Kind 8 gives (8 - 1) / 3 = 2,
    // BLOW_MOVE_X_BIG, and (8 - 1) % 3 = 1, BLOW_MOVE_Y_MIDDLE. The range check above keeps both
    // indices inside their arrays.
    blowMoveX = xs[(k - 1) / 3];
    accelY = ys[(k - 1) % 3];
}

void CharacterController::BlowXOnly(BLOW_TYPE kind) {
    const int k = static_cast<int>(kind);
    if (k <= 0) return;
    // Kinds 2, 5, 8 and 11 push by 0.05, the rest by 0.03.
    blowMoveX = (k % 3 == 2) ? 0.05f : 0.03f;
    engine::Transform* t = GetTransform();
    if (!t) return;
    Vector3 p = t->localPosition;
    // Each side is pushed only until it passes setKnockbackMax. With speed 0.01 and a push of
    // 0.05, a player's character moves 0.04 left and an enemy 0.06 right; a negative result moves
    // nothing.
    if (isPlayer && p.x >= setKnockbackMax) {
        const float d = blowMoveX - speed;
        if (d > 0) p.x -= d;
    } else if (!isPlayer && p.x <= setKnockbackMax) {
        const float d = blowMoveX + speed;
        if (d > 0) p.x += d;
    }
    t->localPosition = Vector3(p.x, p.y, 0);
}

// ----- statuses -----

void CharacterController::BadStatusUp(BAD hitBad, int16_t badPow) {
    if (!isActive) return;  // a fallen character takes no status
    // Status power builds up over hits until it reaches the resistance. With resistance 10 and
    // power 4 the sum goes 4, 8, 12, so the third hit takes effect and the surplus is dropped.
    // While the status lasts, further hits add nothing. Poison works the same way with its own
    // counters.
    if (hitBad == BAD::Paralysis) {
        if (paralysisCnt > 0) return;
        badParalysisDamage = static_cast<int16_t>(badParalysisDamage + badPow);
        if (badParalysisDamage >= paralysisResist) {
            badParalysisDamage = 0;
            if (SpriteAnimationPlayer* p = currentScriptRoot.get()) p->Pause(true);
            paralysisCnt = static_cast<int16_t>(PARALYSIS_FRAME);
            CharacterColorChange(engine::Color(0.06f, 0.1f, 0.45f, 1));
        }
    } else if (hitBad == BAD::Poison) {
        if (poisonCnt > 0) return;
        badPoisonDamage = static_cast<int16_t>(badPoisonDamage + badPow);
        if (badPoisonDamage >= poisonResist) {
            badPoisonDamage = 0;
            poisonCnt = static_cast<int16_t>(POISON_FRAME);
            CharacterColorChange(engine::Color(0.07f, 0.49f, 0.07f, 1));
        }
    }
}

void CharacterController::PoisonUpdate() {
    if (poisonCnt <= 0) return;
    --poisonCnt;
    // Counting down first puts a tick at each whole second left: at 60 fps a count of 180 ticks at
    // 120, 60 and 0. A maxHP of 120 loses 2.4 rounded up to 3 per tick, and the 0 passed as
    // attackStan leaves stamina untouched.
    if (poisonCnt % Main::fps == 0) {
        const int tick = static_cast<int>(std::ceil(static_cast<float>(maxHP) * 0.02f));
        HitDamage(tick, 0, CID::None, BAD::Poison);
    }
    if (poisonCnt == 0 && isActive) CharacterColorReset();
}

void CharacterController::ParalysisAction() {
    if (paralysisCnt <= 0) return;
    --paralysisCnt;
    // Shakes the figure by alternating steps of 0.05, which cancel out over each pair.
    if (engine::Transform* t = GetTransform()) t->localPosition.x += (paralysisCnt % 2 == 0) ? 0.05f : -0.05f;
    if (paralysisCnt == 0) {
        if (SpriteAnimationPlayer* p = currentScriptRoot.get()) p->Pause(false);
        CharacterColorReset();
    }
}

void CharacterController::HungryUpdate() {
    if (!isHungryDamage) return;
    // Damage falls on every hungryDamageTiming-th call. Rounding up makes it at least 1: a maxHP
    // of 100 loses 4.
    if (++fighterHungryDamageCnt < hungryDamageTiming) return;
    fighterHungryDamageCnt = 0;
    HitDamage(static_cast<int>(std::ceil(static_cast<float>(maxHP) * 0.0334f)), 0, CID::None, BAD::Hungry);
}

// healPercent is a fraction: 0.25 of a maxHP of 200 restores 50, and the result is capped at
// maxHP.
void CharacterController::Heal(float healPercent) {
    currentHP = std::min(maxHP, SaturatingInt(static_cast<float>(currentHP) +
                                              static_cast<float>(SaturatingInt(static_cast<float>(maxHP) * healPercent))));
    if (HPController* hp = hpController.get()) hp->SetCurrentHP(currentHP);
}

// Can only shorten the range, and passes the new length on to the blessing effect. False tells
// AttackCheck that nothing changed and no targets need dropping.
bool CharacterController::DragonBlessRangeChange(float range) {
    if (range >= attackRange) return false;
    attackRange = range;
    if (DragonBlessManager* b = blessManager.get()) b->RangeSet(range);
    return true;
}

// ----- special moves of heroes -----

void CharacterController::SkillUsed() {
    // Brave and Wizard stay in the End phase until SkillEnd refills their chant, while the Healer
    // starts the next chant right away.
    if (setID == CID::Brave || setID == CID::Wizard) {
        skillFase = SkillFase::End;
    } else if (setID == CID::Healer) {
        skillFase = SkillFase::Start;
        skillChantFrame = skillChantFrameMax;
        if (m_Step == Step::Move) AnimChange(AP::Walk);
        else if (m_Step == Step::Attack) AnimChange(AP::Attack);
    }
}

void CharacterController::SkillEnd() {
    skillFase = SkillFase::Start;
    skillChantFrame = skillChantFrameMax;
    if (setID == CID::Wizard) AnimChange(AP::Walk);
    else if (setID == CID::Brave) AnimChange(m_Step == Step::Attack ? AP::Attack : AP::Walk);
}

// ----- pause, colour, gauge -----

bool CharacterController::IsAnimationPlay() const {
    SpriteAnimationPlayer* p = currentScriptRoot.get();
    // A negative count of remaining plays means not playing, and so does a missing player.
    return p && p->RemainingPlays() >= 0;
}

// The projectile flies on a tween, not on the figure's animation, so it has to be paused
// separately.
void CharacterController::AnimationPause() {
    if (SpriteAnimationPlayer* p = currentScriptRoot.get()) p->Pause(true);
    if (ArcherArrowManager* a = arrowManager.get()) a->TweenPause();
}

void CharacterController::AnimationPauseRelease() {
    if (SpriteAnimationPlayer* p = currentScriptRoot.get()) p->Pause(false);
    if (ArcherArrowManager* a = arrowManager.get()) a->TweenPauseRelease();
}

// The colour is subtracted, so a status shows as what is left over: poison's (0.07, 0.49, 0.07)
// takes away mostly green, paralysis mostly blue.
void CharacterController::CharacterColorChange(engine::Color color) {
    if (GameObject* f = animCharacter.get())
        if (SpriteAnimationPlayer* p = SpriteAnimationPlayer::Find(f)) p->SetAddedColor(color, engine::ColorBlend::Subtractive);
}

void CharacterController::CharacterColorReset() {
    if (GameObject* f = animCharacter.get())
        if (SpriteAnimationPlayer* p = SpriteAnimationPlayer::Find(f)) p->ClearAddedColor();
}

void CharacterController::HPGaugeRemove() { ShowGauge(false); }

void CharacterController::HPGaugePosChange() {
    // A fallen character's gauge has already been destroyed in HitDamage, so there is nothing to
    // place.
    if (isActive) HPGaugePlace();
}
