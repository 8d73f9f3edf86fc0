/*
 * Runs a lasting attack from its set-up to its removal, as a state machine over tAnimStat.
 * SetToStart chooses templates and limits, builds the effect and, for the Chemist, throws a flask
 * whose landing sets PotStart; the Witch starts in TornadeStart. FixedUpdate then waits for the
 * animation player, turns on isDamageStart, plays the clip and raises isDelete when it ends. The
 * caller polls isTrapHit and isTrapDirectAttack meanwhile, which answer false until isDamageStart
 * is set. Pausing stops stepping, hits, tweens and clips together.
 */
#include "game/battle/effects/TrapAttack.h"

#include <cmath>

#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/effects/PotionPic.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/sound/SoundMain.h"

using CID = Constants::CharacterID;

void TrapAttack::SetToStart(CID cid, SoundMain* sound, bool isPlayerSide, int rank, engine::Vector3 targetPos, float ground,
                            engine::Vector3 startPos, int power) {
    currentCid = cid;
    soundM = sound;
    isPlayer = isPlayerSide;
    setPow = power;
    float groundY = ground;
    if (cid == CID::Witch) {
        // Ranks other than 1 and 2 take the third template.
        setObj = rank == 2 ? wind2Trap : (rank == 1 ? wind1Trap : wind3Trap);
        tAnimStat = TrapAnimStat::TornadeStart;
        currentDis = TOR_COL_DIS;
        trapHitWait = HIT_WAIT_TOR;
        trapHitCnt = HIT_CNT_TOR;
        startAnimName = ANIM_NAME_TORNADO_START;
        groundY = ground + TOR_DOWN_START;
    } else if (cid == CID::Chemist) {
        setObj = rank == 2 ? potion2Trap : (rank == 1 ? potion1Trap : potion3Trap);
        currentDis = POT_COL_DIS;
        trapHitWait = HIT_WAIT_POT;
        trapHitCnt = HIT_CNT_POT;
        startAnimName = ANIM_NAME_POT_START;
        groundY = ground + POT_DOWN_START;
    } else {
        return;  // only the Witch and the Chemist leave traps
    }
    engine::Transform* self = transform();
    // The loop hands world positions; the trap lives in its parent's (the field rig's) space.
    if (engine::Transform* parentT = self->parent()) {
        targetPos = parentT->InverseTransformPoint(targetPos);
        startPos = parentT->InverseTransformPoint(startPos);
        // The drop was added to groundY in world units, so the height has to be converted after
        // that, not before.
        groundY = parentT->InverseTransformPoint(engine::Vector3(0, groundY, 0)).y;
    }
    engine::GameObject* effect = engine::Instantiate(setObj, self);
    currentObj = effect;
    // IsPot reads currentCid, which is why that is stored first.
    if (effect && IsPot()) {
        engine::GameObject* cloud = engine::Instantiate(setObj, effect->transform());
        if (cloud) cloud->transform()->localScale = engine::Vector3(0, 0, 0);
        currentObjSub = cloud;
    }
    // Child offsets shrink with this scale: POT_DOWN_BRAKE of 25 lifts the effect by 0.25 in the
    // parent's space.
    self->localScale = engine::Vector3(0.01f, 0.01f, 1);
    if (cid == CID::Witch) {
        // Starts one hit distance short and later moves that far: for a player trap with the
        // target at 3, from 2.2 to 3.
        const float x = targetPos.x + (isPlayer ? -TOR_COL_DIS : TOR_COL_DIS);
        self->localPosition = engine::Vector3(x, groundY, self->localPosition.z);
    } else {
        self->localPosition = engine::Vector3(startPos.x, startPos.y, self->localPosition.z);
        engine::Transform* parentT = self->parent();
        // A sibling of the trap, not a child, so the 0.01 scale does not shrink it and the path
        // shares the converted positions.
        engine::GameObject* flask = engine::Instantiate(potion, parentT);
        throwPot = flask;
        if (flask) {
            flask->transform()->localPosition = self->localPosition;
            if (auto* pic = flask->GetComponent<PotionPic>()) {
                pic->setPot(rank);
                pic->ChangeLayer(Constants::FIELD_POINT_MAX + 1);
            }
            // Halfway across and slightly raised: from x 4 to 1 the middle point is 2.5.
            const engine::Vector3 mid(startPos.x - (startPos.x - targetPos.x) * 0.5f, startPos.y + 0.1f, 0);
            const engine::Vector3 end(targetPos.x, groundY, 0);
            // The trap may be destroyed during the flight, so the callback checks a Ref instead of
            // using this directly.
            engine::Ref<TrapAttack> me(this);
            move_ = engine::Tweens::Path(flask->transform(), {mid, end}, 0.6f, engine::PathSpace::Local, 10)
                        .SetEase(engine::Ease::Linear)
                        .SetId(tweenID)
                        .OnComplete([me, end] {
                            if (TrapAttack* t = me.get()) {
                                // Until now the trap stood at the throw position; hits are
                                // measured from the trap, so it must move to the landing point
                                // first.
                                t->transform()->localPosition = engine::Vector3(end.x, end.y, t->transform()->localPosition.z);
                                t->tAnimStat = TrapAnimStat::PotStart;
                            }
                        });
            spin_ = engine::Tweens::LocalRotateZ(flask->transform(), 360, 0.6f).SetRelative().SetId(tweenID).SetEase(engine::Ease::Linear);
        } else {
            // Without a flask there is no flight to wait for, so the trap lands at once.
            self->localPosition = engine::Vector3(targetPos.x, groundY, self->localPosition.z);
            tAnimStat = TrapAnimStat::PotStart;
        }
    }
    trapCharaStatus = CharacterStatus::GetStatus(cid, rank);
    // Kept at zero size until FixedUpdate finds the player ready.
    if (effect) effect->transform()->localScale = engine::Vector3(0, 0, 0);
    isDamageStart = false;
}

bool TrapAttack::IsMoving() const { return move_.IsActive() || spin_.IsActive(); }

void TrapAttack::FixedUpdate() {
    if (isStop || isDelete) return;
    engine::GameObject* effect = currentObj.get();
    switch (tAnimStat) {
        case TrapAnimStat::PotStart:
        case TrapAnimStat::TornadeStart: {
            if (!effect) {
                isDelete = true;
                return;
            }
            engine::SpriteAnimationPlayer* p = engine::SpriteAnimationPlayer::FindReady(effect);
            // Tried again on the next tick; the flask stays visible until the crash effect can
            // replace it.
            if (!p) return;
            currentSpRoot = p;
            effect->transform()->localScale = engine::Vector3(1, 1, 1);
            isDamageStart = true;
            if (tAnimStat == TrapAnimStat::PotStart) {
                effect->transform()->localPosition.y = POT_DOWN_BRAKE;
                p->sortingOrder = 1;
                if (auto* flask = throwPot.get()) flask->SetActive(false);
                if (auto* s = soundM.get()) s->SEAttackChemist();
                tAnimStat = TrapAnimStat::PotSeting;
            } else {
                p->sortingOrder = Constants::FIELD_POINT_MAX + 1;
                tAnimStat = TrapAnimStat::DeleteWait;
                move_ = engine::Tweens::MoveLocalX(transform(), isPlayer ? TOR_COL_DIS : -TOR_COL_DIS, 2.0f)
                            .SetRelative()
                            .SetId(tweenID);
            }
            p->Play(startAnimName, 1);
            break;
        }
        case TrapAnimStat::PotSeting: {
            engine::GameObject* cloud = currentObjSub.get();
            engine::SpriteAnimationPlayer* p = cloud ? engine::SpriteAnimationPlayer::FindReady(cloud) : nullptr;
            // A cloud that exists is waited for; one that could not be made is skipped.
            if (cloud && !p) return;
            if (p) {
                currentSpRootSub = p;
                cloud->transform()->localPosition.y = POT_DOWN_POISON;
                cloud->transform()->localScale = engine::Vector3(1, 1, 1);
                p->Play(ANIM_NAME_POT_SETTING, 3);
            }
            tAnimStat = TrapAnimStat::DeleteWait;
            break;
        }
        case TrapAnimStat::DeleteWait: {
            engine::SpriteAnimationPlayer* p = currentSpRoot.get();
            // Only the first clip decides the end; the cloud's three plays are not consulted.
            if (!p || p->RemainingPlays() < 0) {
                isDelete = true;
                if (effect) engine::Object::Destroy(effect);
                if (IsPot())
                    if (auto* flask = throwPot.get()) engine::Object::Destroy(flask);
            }
            break;
        }
        default: break;
    }
}

bool TrapAttack::isTrapDirectAttack(engine::Transform* goal) {
    if (!goal || isDirectAttack || !isDamageStart || isStop || !IsPot()) return false;
    if (std::fabs(goal->position().x - transform()->position().x) > currentDis) return false;
    isDirectAttack = true;
    return true;
}

// Each character is hit on its own schedule, held at one shared index in charaIDs, hitWait and
// hitCnt. The wait counts in-range calls, not time: a tornado (wait 10, limit 5) hits on calls 1,
// 11, 21, 31 and 41, then no more, while a pot hits once.
bool TrapAttack::isTrapHit(CharacterController* character) {
    if (!character || !isDamageStart || isStop) return false;
    if (std::fabs(character->GetPos().x - transform()->position().x) > currentDis) return false;
    for (size_t i = 0; i < charaIDs.size(); ++i) {
        if (charaIDs[i] != character->charaID) continue;
        if (hitCnt[i] >= trapHitCnt) return false;
        if (--hitWait[i] > 0) return false;
        hitWait[i] = trapHitWait;
        ++hitCnt[i];
        return true;
    }
    charaIDs.push_back(character->charaID);
    hitWait.push_back(trapHitWait);
    hitCnt.push_back(1);
    return true;
}

// isStop also makes both hit tests answer false, so hitWait does not run down during a pause.
void TrapAttack::AnimationPause() {
    isStop = true;
    if (IsMoving()) engine::Tweens::PauseById(tweenID);
    if (auto* p = currentSpRoot.get()) p->Pause(true);
    if (auto* p = currentSpRootSub.get()) p->Pause(true);
}

void TrapAttack::AnimationPauseRelease() {
    isStop = false;
    if (IsMoving()) engine::Tweens::PlayById(tweenID);
    if (auto* p = currentSpRoot.get()) p->Pause(false);
    if (auto* p = currentSpRootSub.get()) p->Pause(false);
}

// Fades whichever players have been found so far; both refs stay empty until FixedUpdate fills
// them.
void TrapAttack::OpacityZero(float time) {
    for (auto* p : {currentSpRoot.get(), currentSpRootSub.get()})
        if (p) engine::Tweens::Fade(static_cast<engine::IAlphaTweenTarget*>(p), 0.0f, time).SetEase(engine::Ease::Linear);
}

void TrapAttack::SelfDestroy() { engine::Object::Destroy(gameObject()); }
