#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/kit/dialogs/FloatTweenRunner.h"

namespace aak {

class AAKRoot;

// Base of the kit's dialogs: fades in when shown (taking input once it is in), fades out and
// destroys itself when dismissed. Fades take 0.2 s of unscaled time.
class BaseDialog : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<engine::GameObject> modelWaitPanel;
    bool IsDismissing = false;
    FloatTweenRunner m_TweenRunner;

    void Awake() override;
    virtual void show();
    void dismiss(bool withAnimation);
    void FadeInAsync(std::function<void()> onComplete);
    void FadeOutAsync(std::function<void()> onComplete);
    void OnCanvasAlpha_Changed(float alpha);

    engine::CanvasGroup* canvasGroup();
    // Whether touches reach the dialog's controls.
    void TakeInput(bool on);
    // The root this dialog lives on, when it is not being destroyed.
    AAKRoot* liveRoot() const;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace aak
