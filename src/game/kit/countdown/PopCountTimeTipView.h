#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "game/kit/dialogs/FloatTweenRunner.h"

namespace aak {

// The count-down's tip on the kit's root: a line of title and text that fades in, stays 10 s
// and fades out. It takes touches only while fully shown; a tap hides it.
class PopCountTimeTipView : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kShownSeconds = 10;

    engine::Ref<engine::Text> m_title;
    FloatTweenRunner m_TweenRunner;

    void updatePopupTip(const std::string& title, const std::string& text);
    void popupTipAnimate();
    bool isShowing() const { return gameObject()->activeSelf(); }
    void FadeInAsync(std::function<void()> onComplete);
    void FadeOutAsync(std::function<void()> onComplete);

    engine::CanvasGroup* canvasGroup();
    void Awake() override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    void Fade(float to, std::function<void()> onComplete);
    void TakeInput(bool on);
    engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace aak
