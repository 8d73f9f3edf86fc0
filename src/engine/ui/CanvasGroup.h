#pragma once
#include "engine/core/Component.h"
#include "engine/tween/IAlphaTweenTarget.h"

namespace engine {

// An opacity group: multiplies the opacity of every graphic below it, and switches the
// interaction (interactable) and the touch blocking (blocksRaycasts) of everything below it.
// A group that ignores its parent groups starts the chain afresh.
class CanvasGroup : public Component, public IAlphaTweenTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup();
    ~CanvasGroup() override;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { SetAlpha(a); }

    // What the groups above and at `go` allow, walking up until a group ignores its parents.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const GameObject* go);
};

}  // namespace engine
