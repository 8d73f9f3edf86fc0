#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

// A press effect: the object shrinks to 95% while pressed and returns to its scale on release.
class ButtonAnimation : public engine::Component {
public:
    engine::Ref<engine::GameObject> animButton;
    bool isInit = false;
    engine::Vector3 startScale{1, 1, 1};
    static constexpr float pushScale = 0.95f;

    // Takes the object's present scale as its released scale.
    void InitButton();
    void PushButton();
    void OutButton();
};
