#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "game/story/script/StoryAction.h"

// Fades a full-screen cover to black or white and back. A release asked while a fade still runs
// waits as the one pending release; the end of a black-out or white-out runs it and asks the
// story to advance (isNext). Every tween carries the id "screenEffect".
class ScreenEffectManager : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> renderer;
    std::optional<StoryAction> stockAction;
    bool isNext = false;
    static inline const std::string setID = "screenEffect";

    void ScreenEffectStart(int storyNo, const StoryAction& action);
    // Fades the next button's picture to transparent black and then switches it off.
    void SpecialBlackOut(int storyNo, const StoryAction& action, engine::Image* buttonImage);
    void StockCheck();
    // When no fade runs: shows the cover black and releases it over one second; answers true.
    bool BlackOutEndCheckAndRelease();
    void AnimSkip();

    bool IsFading() const;

private:
    void Fade(engine::Color from, engine::Color to, float seconds, bool endsInRelease);
};
