/*
 * Flies a projectile by tween from shooter to target and reports its arrival. SetTarget places the
 * object at the shooter and starts a delayed flight; on every update FlightCheck compares it with
 * the target and completes the tween early when it is close enough. Completion raises isArrowEnd,
 * which the character reads and clears. Awake has to run before the first launch, because
 * SetTarget restores the rotation stored there.
 */
#include "game/battle/characters/ArcherArrowManager.h"

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using CID = Constants::CharacterID;

void ArcherArrowManager::Awake() {
    startPos = engine::Vector2(transform()->localPosition.x, transform()->localPosition.y);
    startRot = transform()->localRotationZ;
}

void ArcherArrowManager::Start() {
    if (auto* a = arrowObj.get()) a->SetActive(false);
}

// The flight tweens drive localPosition, so world positions are brought into the parent's space
// first. Without a parent the two spaces are the same.
engine::Vector3 ArcherArrowManager::ToLocal(engine::Transform* t) const {
    engine::Transform* parentT = transform()->parent();
    return parentT ? parentT->InverseTransformPoint(t->position()) : t->position();
}

void ArcherArrowManager::SetTarget(engine::Transform* shooter, engine::Transform* target, CID id, int rank) {
    isArrowEnd = false;
    if (auto* a = arrowObj.get()) a->SetActive(false);
    archerTra = shooter;
    targetTra = target;
    // With either end missing, the old arrival flag is already cleared and the arrow hidden, but
    // no new flight starts.
    if (!shooter || !target) return;
    engine::Transform* self = transform();
    self->localPosition = engine::Vector3(startPos.x, startPos.y, self->localPosition.z);
    self->localRotationZ = startRot;
    const engine::Vector3 from = ToLocal(shooter);
    self->localPosition = from;
    prevPos = from;
    endPoint_ = ToLocal(target);
    const float xt = endPoint_.x, yt = endPoint_.y, zt = endPoint_.z;
    const float xs = from.x;
    engine::Ref<ArcherArrowManager> me(this);
    // A flight still under way is not cut short: it lands on its own (each flight checks itself).
    auto flight = std::make_shared<engine::Tween>();
    // Finished flights are dropped before the new handle is added, so the purge never judges a
    // handle that has no tween assigned yet.
    std::erase_if(flights_, [](const std::shared_ptr<engine::Tween>& f) { return !f->IsActive(); });
    flights_.push_back(flight);
    // flights_ owns the handle. A shared pointer captured in the tween's own callback could keep
    // that handle alive through itself.
    std::weak_ptr<engine::Tween> weakFlight = flight;
    if (id == CID::Manager2) {
        // The angle runs from the target back to the shooter, so a level shot to the left gives 0
        // degrees. The arrow below uses its direction of travel, which gives 180 for the same
        // shot.
        self->localRotationZ = std::atan2(from.y - yt, from.x - xt) * engine::Mathf::Rad2Deg;
        // Cancels the hide timer of the previous spear, which would otherwise switch this one off
        // in flight.
        isSpearDelete = false;
        *flight = engine::Tweens::MoveLocal(self, endPoint_, TIME_SPEAR)
                     .SetDelay(SHOT_DELAY_SPEAR)
                     .SetId(tweenID)
                     .OnStart([me] {
                         if (auto* m = me.get())
                             if (auto* a = m->arrowObj.get()) a->SetActive(true);
                     })
                     .OnUpdate([me, weakFlight, end = endPoint_] {
                         auto f = weakFlight.lock();
                         if (auto* m = me.get(); m && f) m->FlightCheck(*f, end);
                     })
                     .OnComplete([me] {
                         // The hit is reported at once, while the spear stays visible for one more
                         // second until FixedUpdate hides it.
                         if (auto* m = me.get()) {
                             m->spearDeleteTime = 1.0f;
                             m->isSpearDelete = true;
                             m->isArrowEnd = true;
                         }
                     });
    } else if (id == CID::Archer) {
        if (rank > 3 && arrowOther)
            if (auto* r = baseArrow.get()) r->sprite = arrowOther;
        // Longer shots fly slower and higher: a distance of 2 takes 0.25 s at height 0.1, 4 takes
        // 0.5 s at 0.5, and 6 takes TIME_ARROW at 1.
        const float d = std::fabs(xt - xs);
        float duration = 0.25f, height = 0.1f;
        if (d >= 5) {
            duration = TIME_ARROW;
            height = 1;
        } else if (d >= 3) {
            duration = 0.5f;
            height = 0.5f;
        }
        // The path assumes a target to the left. From x 10 to x 4, d is 6, so the peak lies at 7.7
        // and the end at 4.7, which is also where FlightCheck reports contact with a target that
        // stands still.
        std::vector<engine::Vector3> path{{xs - d * 0.5f + 0.7f, yt + height, 0}, {xt + 0.7f, yt, zt}};
        *flight = engine::Tweens::Path(self, path, duration, engine::PathSpace::Local, 10)
                     .SetEase(engine::Ease::Linear)
                     .SetDelay(SHOT_DELAY_ARROW)
                     .SetId(tweenID)
                     .OnStart([me] {
                         if (auto* m = me.get())
                             if (auto* a = m->arrowObj.get()) a->SetActive(true);
                     })
                     .OnUpdate([me, weakFlight, end = endPoint_] {
                         ArcherArrowManager* m = me.get();
                         auto f = weakFlight.lock();
                         if (!m || !f) return;
                         engine::Transform* t = m->transform();
                         const engine::Vector3 now = t->localPosition;
                         // Without movement atan2(0, 0) would give 0 and turn the arrow away from
                         // its course.
                         if (now.x != m->prevPos.x || now.y != m->prevPos.y)
                             t->localRotationZ = std::atan2(now.y - m->prevPos.y, now.x - m->prevPos.x) * engine::Mathf::Rad2Deg;
                         m->prevPos = now;
                         m->FlightCheck(*f, end);
                     })
                     .OnComplete([me] {
                         if (auto* m = me.get()) {
                             m->isArrowEnd = true;
                             if (auto* a = m->arrowObj.get()) a->SetActive(false);
                         }
                     });
    } else {
        return;
    }
    tween_ = *flight;
    moveFlg = MoveFlg::Move;
}

// Contact is tested on x alone and for leftward flight: a target at 4 is reached once x is 4.7 or
// less. The end point comes by value because a later launch overwrites endPoint_. Kill(true)
// completes the tween, so OnComplete still runs.
void ArcherArrowManager::FlightCheck(engine::Tween& flight, engine::Vector3 end) {
    if (!flight.IsActive()) return;
    // The live target while it stands; once removed, the end point taken at launch.
    engine::Transform* t = targetTra.get();
    const float targetX = t ? ToLocal(t).x : end.x;
    if (transform()->localPosition.x <= targetX + ARROW_RADIUS) flight.Kill(true);
}

void ArcherArrowManager::FixedUpdate() {
    if (!isSpearDelete) return;
    spearDeleteTime -= engine::Time::deltaTime;
    if (spearDeleteTime <= 0) {
        isSpearDelete = false;
        if (auto* a = arrowObj.get()) a->SetActive(false);
    }
}

// The pause goes by the shared id; a controller with no tween of its own leaves the other
// projectiles alone.
void ArcherArrowManager::TweenPause() {
    if (engine::Tweens::IsTweening(transform())) engine::Tweens::PauseById(tweenID);
}

void ArcherArrowManager::TweenPauseRelease() {
    if (engine::Tweens::IsTweening(transform())) engine::Tweens::PlayById(tweenID);
}

void ArcherArrowManager::Remove() {
    engine::Tweens::KillByTarget(transform());
    engine::Object::Destroy(gameObject());
}

void ArcherArrowManager::OpacityZeroTween(float seconds) {
    if (auto* r = baseArrow.get()) engine::Tweens::Fade(r, 0.0f, seconds).SetEase(engine::Ease::Linear);
}
