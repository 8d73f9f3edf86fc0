/*
 * Controls a figure through a reference that may be empty and an animation player that may not be
 * ready yet. Clip starts, pauses and sort orders that come too early are stored in the reserve
 * fields. FixedUpdate retries the pause and the sort order, while MPUpdate retries the clip start
 * and later removes the finished figure. Fades need only a player, ready or not, and moves need
 * only the figure's transform.
 */
#include "game/common/figures/AnimationController.h"

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"

using engine::GameObject;
using engine::SpriteAnimationPlayer;
using engine::Vector2;
using engine::Vector3;

AnimationController::~AnimationController() {
    // A controller made in code is no scene component: its figure goes with it.
    if (!gameObject()) DestroyAnim();
}

// A scene component gives up its figure here, since the destructor does so only for controllers
// without a game object.
void AnimationController::OnDestroy() { DestroyAnim(); }

// A figure already being destroyed counts as having no player, so no call reaches one on its way
// out.
SpriteAnimationPlayer* AnimationController::Player() const {
    GameObject* go = currentAnim.get();
    return go && !go->IsDestroying() ? SpriteAnimationPlayer::Find(go) : nullptr;
}

SpriteAnimationPlayer* AnimationController::ReadyPlayer() const {
    GameObject* go = currentAnim.get();
    return go && !go->IsDestroying() ? SpriteAnimationPlayer::FindReady(go) : nullptr;
}

void AnimationController::AnimationSet(const std::vector<Entry>& setAnimList, const std::string& animationName,
                                       int loop) {
    AnimationList = setAnimList;
    // With a figure already set, the call only replaces the list: neither the figure nor its clip
    // changes.
    if (AnimationList.empty() || currentAnim) return;
    const Entry& first = AnimationList.front();
    if (first.object)
        currentAnim = first.object.get();
    else if (!first.templateName.empty())
        currentAnim = engine::Instantiate(first.templateName);
    AnimationStart(animationName, loop);
}

// Unlike the list form, this replaces a figure already set, and it does not destroy the earlier
// one.
void AnimationController::AnimationSet(GameObject* setObj, const std::string& animationName, int loop) {
    currentAnim = setObj;
    AnimationStart(animationName, loop);
}

void AnimationController::AnimationStart(const std::string& animationName, int loop) {
    if (!currentAnim) return;
    if (SpriteAnimationPlayer* p = ReadyPlayer()) {
        p->Play(animationName, loop);
        isPlayCheck = true;
    } else {
        // A later request overwrites this one. Within this class only MPUpdate retries it, and
        // only after AnimationEndToDelete().
        reserveAnimName = animationName;
        reserveLoop = loop;
        isPlayCheck = false;
    }
}

void AnimationController::AnimationStart() {
    if (AnimationList.empty() || currentAnim) return;
    // Only the template name is used here; an entry that holds a scene object has none, so nothing
    // is made from it.
    const std::string& name = AnimationList.front().templateName;
    if (name.empty()) return;
    if (GameObject* made = engine::Instantiate(name)) {
        made->transform()->localPosition = Vector3::zero();
        made->transform()->localRotationZ = 0;
        currentAnim = made;
    }
}

void AnimationController::AnimationPlay(int animIndex, int loopCnt, int frameRangeOffsetStart,
                                        int frameRangeOffsetEnd) {
    // Nothing is reserved here: before the player is ready the request is dropped, and isPlayCheck
    // keeps its value.
    if (SpriteAnimationPlayer* p = ReadyPlayer()) p->Play(animIndex, loopCnt, frameRangeOffsetStart, frameRangeOffsetEnd);
}

void AnimationController::AnimationRePlay() {
    if (SpriteAnimationPlayer* p = ReadyPlayer()) p->Replay();
}

void AnimationController::AnimationPause(bool isPause) {
    if (!currentAnim) return;
    if (SpriteAnimationPlayer* p = ReadyPlayer()) {
        p->Pause(isPause);
        reserve = ReserveAction::None;
    } else {
        reserve = isPause ? ReserveAction::Pause : ReserveAction::PauseRerease;
        // FixedUpdate puts itself to rest when nothing is held, so without this wake-up the
        // reservation would never be retried.
        SetFrameCallsResting(engine::kFixedUpdateCall, false);
    }
}

void AnimationController::SetVisible(bool isVisible, bool isStop) {
    GameObject* go = currentAnim.get();
    if (!go) return;
    go->SetActive(isVisible);
    // Hiding without isStop leaves the clip's pause state as it was. Hiding with isStop also
    // pauses, and showing without it resumes.
    if (isVisible || isStop) AnimationPause(isStop);
}

void AnimationController::AnimationSetLayer(int setLayer) {
    if (!currentAnim) return;
    if (SpriteAnimationPlayer* p = ReadyPlayer()) {
        p->sortingOrder = setLayer;
        isLayerChangeReserve = false;
    } else {
        isLayerChangeReserve = true;
        reserveSetLayer = setLayer;
        SetFrameCallsResting(engine::kFixedUpdateCall, false);
    }
}

bool AnimationController::IsAnimationPlay() const {
    SpriteAnimationPlayer* p = Player();
    // A remaining count of 0 still counts as playing; only a negative one means the clip has
    // ended.
    return p && p->RemainingPlays() >= 0;
}

// Clearing the reference makes a second call harmless, as when OnDestroy and later the destructor
// both run it.
void AnimationController::DestroyAnim() {
    if (GameObject* go = currentAnim.get()) engine::Object::Destroy(go);
    currentAnim.reset();
}

void AnimationController::AnimationAlphaChange(float setAlpha) {
    if (SpriteAnimationPlayer* p = Player()) p->opacity = setAlpha;
}

void AnimationController::AnimationAlphaTweenChange(float setAlpha, float setTime) {
    if (SpriteAnimationPlayer* p = Player()) engine::Tweens::Fade(static_cast<engine::IAlphaTweenTarget*>(p), setAlpha, setTime);
}

Vector2 AnimationController::pos() const {
    GameObject* go = currentAnim.get();
    if (!go) return {};
    Vector3 p = go->transform()->position();
    return {p.x, p.y};
}

void AnimationController::SetPos(Vector2 p) {
    if (GameObject* go = currentAnim.get()) go->transform()->SetPosition({p.x, p.y, 0});
}

Vector2 AnimationController::localPos() const {
    GameObject* go = currentAnim.get();
    if (!go) return {};
    const Vector3& p = go->transform()->localPosition;
    return {p.x, p.y};
}

void AnimationController::SetLocalPos(Vector2 p) {
    if (GameObject* go = currentAnim.get()) go->transform()->localPosition = {p.x, p.y, 0};
}

// The longer forms build on the shorter ones. Without a figure the shortest returns a default
// Tween, and the easing and end callback are then set on that.
engine::Tween AnimationController::TweenLocalPos(Vector3 goal, float moveTime, std::function<void()> endFunc,
                                                 engine::Ease easing) {
    engine::Tween t = TweenLocalPos(goal, moveTime, std::move(endFunc));
    t.SetEase(easing);
    return t;
}

engine::Tween AnimationController::TweenLocalPos(Vector3 goal, float moveTime, std::function<void()> endFunc) {
    engine::Tween t = TweenLocalPos(goal, moveTime);
    if (endFunc) t.OnComplete(std::move(endFunc));
    return t;
}

engine::Tween AnimationController::TweenLocalPos(Vector3 goal, float moveTime) {
    GameObject* go = currentAnim.get();
    return go ? engine::Tweens::MoveLocal(go->transform(), goal, moveTime) : engine::Tween();
}

engine::Tween AnimationController::TweenPos(Vector3 goal, float moveTime, std::function<void()> endFunc) {
    engine::Tween t = TweenPos(goal, moveTime);
    if (endFunc) t.OnComplete(std::move(endFunc));
    return t;
}

engine::Tween AnimationController::TweenPos(Vector3 goal, float moveTime) {
    GameObject* go = currentAnim.get();
    return go ? engine::Tweens::Move(go->transform(), goal, moveTime) : engine::Tween();
}

void AnimationController::FixedUpdate() {
    // AnimationPause either applies the request and clears `reserve`, or stores the same request
    // again. For example, a held Pause and sort order 5 both stay until the player is ready, then
    // both are applied in one step and the step rests. While there is no figure they simply stay
    // held.
    if (reserve != ReserveAction::None) AnimationPause(reserve == ReserveAction::Pause);
    if (isLayerChangeReserve) AnimationSetLayer(reserveSetLayer);
    // With nothing held the step has nothing to do: it rests until a reservation wakes it.
    if (reserve == ReserveAction::None && !isLayerChangeReserve) SetFrameCallsResting(engine::kFixedUpdateCall, true);
}

// Runs as a small sequence over several steps: start the clip until isPlayCheck turns true, wait
// while it plays, then destroy the figure. The end is tested only on a call after the start
// succeeded. Clearing the mark last keeps a later figure from being removed unless
// AnimationEndToDelete() is called again.
void AnimationController::MPUpdate() {
    if (!isAnimEndDelete) return;
    if (!isPlayCheck) {
        AnimationStart(reserveAnimName, reserveLoop);
    } else if (!IsAnimationPlay()) {
        DestroyAnim();
        isAnimEndDelete = false;
    }
}
