#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tween/IColorTweenTarget.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// Base of every drawn user-interface element. Its colour is the game's to set (tweens go
// through GetColor/SetColor and GetAlpha/SetAlpha); buttons tint it on top with their state
// colours, without changing it. A graphic that is a raycast target takes touches (and so
// blocks what lies below it), even when it has no handler of its own.
class Graphic : public Component, public IColorTweenTarget {
public:
    // Read and written as a bool. Switching it on moves a stamp shared by every graphic, so a
    // remembered list of graphics that let touches through can tell at once that none of them
    // was switched on since it was last read.
    class RaycastSwitch {
    public:
        RaycastSwitch() = default;
        RaycastSwitch(const RaycastSwitch&) = delete;
        RaycastSwitch& operator=(const RaycastSwitch& other) { return *this = static_cast<bool>(other); }
        RaycastSwitch& operator=(bool on) {
            if (on && !on_) ++switchedOnStamp_;
            on_ = on;
            return *this;
        }
        operator bool() const { return on_; }

    private:
        bool on_ = true;
    };
    Color color = Color::white();
    RaycastSwitch raycastTarget;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    // The state tint set by a selectable (white when none).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    // Natural size in canvas units (0 when the graphic has none).
    virtual Vector2 preferredSize() const { return {0, 0}; }
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }

    void Awake() override;

    ~Graphic() override { ++freedStamp_; }
    // Moves whenever a graphic is freed anywhere: while it stands, every graphic seen since
    // still lives, so a list of them can be read without a Ref each.
    static uint64_t freedStamp() { return freedStamp_; }
    // Moves whenever a graphic's raycastTarget is switched from off to on.
    static uint64_t switchedOnStamp() { return switchedOnStamp_; }

private:
    Color tint_ = Color::white();
    inline static uint64_t freedStamp_ = 1;
    inline static uint64_t switchedOnStamp_ = 1;
};

}  // namespace engine
