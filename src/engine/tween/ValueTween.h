#pragma once
#include <functional>

#include "engine/core/Vector.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// A tween of one value (float, Vector3 or Color) through a getter and a setter.
template <typename T>
class ValueTween : public TweenCore {
public:
    std::function<void(T)> setter;  // first: every advance calls it

private:
    T from_{};
    T to_{};

public:
    std::function<T()> getter;
    T endValue{};

protected:
    void Startup() override {
        from_ = getter();
        to_ = relative ? Add(from_, endValue) : endValue;
    }
    void ApplyProgress(float e) override {
        if (e == 1.0f) setter(to_);
        else if (e == 0.0f) setter(from_);
        else setter(Lerp(from_, to_, e));
    }

private:
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static float Add(float a, float b) { return a + b; }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

}  // namespace engine
