/*
 * Moves a content rectangle inside a viewport, with the limits worked out in the viewport's local
 * space. Drag and wheel events place the content directly. LateUpdate estimates a velocity while a
 * drag lasts, then spends it on inertia or the spring back, and reports a position that differs
 * from the frame before. OnDrag does nothing until OnBeginDrag has stored the two start points
 * that each drag step is measured from.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// Turns the distance pulled past an end into the smaller distance shown, which tends towards
// viewSize however far the pull goes. In a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100,
// about 35; the sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates e^-x without a call to exp: a smoothTime of 0.1 and a dt of 0.01 give x = 0.2
    // and a factor of about 0.819.
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step has reached or passed the target from either side. Landing exactly there
    // with no speed keeps the spring from swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
    if (c) {
        // Taking the new content's values as the previous ones keeps the swap itself from being
        // reported as a scroll.
        prevPosition_ = ContentPosition();
        prevNormalized_ = normalizedPosition();
        hasPrev_ = true;
    }
}

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    auto corners = c->GetWorldCorners();
    // Starts inside out, so the first corner replaces both ends. Going through all four world
    // corners gives an upright box even for scaled or rotated content.
    Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& w : corners) {
        Vector3 l = v->transform()->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    return b;
}

float ScrollRect::Normalized(int axis) const {
    if (!content_) return 0;
    return NormalizedIn(ViewBounds(), ContentBounds(), axis);
}

float ScrollRect::NormalizedIn(const Box& view, const Box& cont, int axis) {
    float vs = At(view.size(), axis), cs = At(cont.size(), axis);
    // Content that fits has no scroll range to divide by, so the answer is just one end or the
    // other.
    if (cs <= vs) return At(view.min, axis) > At(cont.min, axis) ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, 50 of the 200 hidden units lie below, which
    // gives 0.25.
    return (At(view.min, axis) - At(cont.min, axis)) / (cs - vs);
}

void ScrollRect::SetNormalized(float value, int axis) {
    if (!content_) return;
    Box view = ViewBounds(), cont = ContentBounds();
    float hidden = At(cont.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedIn: 0.25 of 200 hidden units puts the content's lower edge 50 below
    // the view's. The value is not clamped, so one outside 0..1 places the content past an end.
    float wantMin = At(view.min, axis) - value * hidden;
    float delta = wantMin - At(cont.min, axis);
    if (std::fabs(delta) < 1e-6f) return;
    Vector2 p = ContentPosition();
    At(p, axis) += delta;
    SetContentPosition(p);
    At(velocity, axis) = 0;
}

Vector2 ScrollRect::ContentPosition() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector3 l = v->transform()->InverseTransformPoint(c->transform()->position());
    return {l.x, l.y};
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    // The world depth is put back after the conversion, so scrolling does not change the content's
    // depth.
    float z = c->transform()->position().z;
    Vector3 w = v->transform()->TransformPoint({p.x, p.y, 0});
    w.z = z;
    c->transform()->SetPosition(w);
}

// How far the content must move (in viewport space) to be back within bounds after `delta`.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    if (movementType == MovementType::Unrestricted) return {};
    return OffsetIn(ViewBounds(), ContentBounds(), delta);
}

Vector2 ScrollRect::OffsetIn(const Box& view, const Box& cont, Vector2 delta) const {
    Vector2 off;
    if (movementType == MovementType::Unrestricted) return off;
    for (int axis = 0; axis < 2; ++axis) {
        // A locked axis keeps an offset of 0, so it is neither clamped nor sprung.
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float mn = At(cont.min, axis) + At(delta, axis), mx = At(cont.max, axis) + At(delta, axis);
        float vmn = At(view.min, axis), vmx = At(view.max, axis);
        float cs = mx - mn, vs = vmx - vmn;
        if (cs <= vs) {
            // Short content rests at the top (vertical) or the left (horizontal).
            At(off, axis) = axis == 1 ? vmx - mx : vmn - mn;
        } else if (mn > vmn) {
            // A gap has opened at the low end: a content edge at 20 against a view edge at 0 gives
            // -20.
            At(off, axis) = vmn - mn;
        } else if (mx < vmx) {
            At(off, axis) = vmx - mx;
        }
    }
    return off;
}

bool ScrollRect::LocalPointer(const PointerEventData& e, Vector2& local) const {
    RectTransform* v = viewport();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, RectTransformUtility::EventCameraOf(v),
                                                                    local);
}

// Drops what is left of the inertia, so the content does not coast on under the finger.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    // From where the finger went down, so the content follows it exactly.
    PointerEventData atPress = e;
    atPress.position = e.pressPosition;
    // Without a usable start point dragging_ is not set, and OnDrag then ignores the moves that
    // follow.
    if (!LocalPointer(atPress, pointerStart_)) return;
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!LocalPointer(e, local)) return;
    // Measured from the start of the drag and not from the last step, so the rubber band's
    // shortening does not add up from step to step.
    Vector2 target = contentStart_ + (local - pointerStart_);
    Vector2 now = ContentPosition();
    if (!horizontal) target.x = now.x;
    if (!vertical) target.y = now.y;
    Vector2 off = Offset(target - now);
    // This brings the target back to the end; Elastic then lets part of the excess out again. A
    // pull of 100 past the end of a view of 100 has an offset of -100 and ends about 35 past it.
    target += off;
    if (movementType == MovementType::Elastic) {
        Box view = ViewBounds();
        if (off.x != 0) target.x -= RubberDelta(off.x, view.size().x);
        if (off.y != 0) target.y -= RubberDelta(off.y, view.size().y);
    }
    SetContentPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 d = e.scrollDelta;
    d.y *= -1;
    if (vertical && !horizontal) {
        // A view that scrolls one way takes the stronger wheel axis, so a sideways wheel also
        // works a vertical list.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vector2 target = ContentPosition() + d * scrollSensitivity;
    // Only Clamped is held at the ends here; Elastic may overshoot and is sprung back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) target += Offset(target - ContentPosition());
    SetContentPosition(target);
}

void ScrollRect::Awake() {
    RectTransform::Ensure(gameObject());
    EventSystem::Ensure();
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    float dt = Time::unscaledDeltaTime;
    Vector2 pos = ContentPosition();
    // The viewport's and the content's bounds, worked out once while the content stays where
    // it is (nothing else runs in between).
    Box view = ViewBounds(), cont = ContentBounds();
    bool moved = false;
    if (!dragging_ && dt > 0) {
        Vector2 off = OffsetIn(view, cont, {0, 0});
        Vector2 next = pos;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity, axis);
            // Outside the bounds the spring takes over from inertia, and it works even with
            // inertia off.
            if (movementType == MovementType::Elastic && At(off, axis) != 0) {
                At(next, axis) = SmoothDamp(At(pos, axis), At(pos, axis) + At(off, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is what remains after one second, whatever the frame rate: at 0.135, a
                // speed of 1000 falls to about 135.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(next, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) next += OffsetIn(view, cont, next - pos);
        if (!(next == pos)) {
            SetContentPosition(next);
            moved = true;
        }
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 newVelocity = (pos - prevPosition_) / dt;
        // Blends towards the latest speed to even out jerky moves: a dt of 0.02 goes 20% of the
        // way, and 0.1 or more takes it whole.
        velocity = velocity + (newVelocity - velocity) * std::min(1.0f, dt * 10);
    }
    if (moved) {
        view = ViewBounds();
        cont = ContentBounds();
    }
    Vector2 now = moved ? ContentPosition() : pos;
    Vector2 n{NormalizedIn(view, cont, 0), NormalizedIn(view, cont, 1)};
    // Both are compared because resized content can change the normalised position without moving
    // its pivot. The first pass only records.
    if (hasPrev_ && (!(now == prevPosition_) || !(n == prevNormalized_))) onValueChanged.Invoke(n);
    // Stores the values from before the handlers ran, so content moved by a handler counts as a
    // change in the next frame.
    prevPosition_ = now;
    prevNormalized_ = n;
    hasPrev_ = true;
}

}  // namespace engine
