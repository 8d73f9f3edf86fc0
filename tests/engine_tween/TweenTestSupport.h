#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/FrameProbe.h"
#include "engine/tween/IAlphaTweenTarget.h"
#include "engine/tween/IColorTweenTarget.h"
#include "engine/tween/ITextTweenTarget.h"

namespace tweentest {

// Stands in for a UI widget. The interfaces come first, so the widget's address differs from its
// Component part's: tweens must find it however it is reached.
struct FakeWidget : engine::IColorTweenTarget, engine::ITextTweenTarget, engine::IAlphaTweenTarget, engine::Component {
    engine::Color color = engine::Color::white();
    std::string text;
    float alpha = 1;
    engine::Color GetTweenColor() const override { return color; }
    void SetTweenColor(engine::Color c) override { color = c; }
    void SetTweenText(const std::string& t) override { text = t; }
    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
};

using Probe = engine::FrameProbe;

inline engine::Transform* NewTransform(const char* name = "obj", engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->transform();
}

}  // namespace tweentest
