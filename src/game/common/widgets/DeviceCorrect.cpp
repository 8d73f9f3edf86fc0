/*
 * Awake applies the correction chosen by currentCorrectMode, and its amounts come from the factor
 * AspectSa returns. At a factor of 1 the added height is zero and the layout stays as authored.
 */
#include "game/common/widgets/DeviceCorrect.h"

#include "engine/core/Input.h"
#include "game/common/state/Main.h"

float DeviceCorrect::AspectSa() {
    float design = Main::TargetSize.y / Main::TargetSize.x;
    if (engine::Screen::width <= 0 || engine::Screen::height <= 0) return 1;
    float screen = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    // For a 750 x 1334 target, a 750 x 1624 screen gives 1624 / 1334, about 1.217.
    return design >= screen ? 1.0f : screen / design;
}

void DeviceCorrect::Awake() {
    const float height = Main::TargetSize.y;
    switch (currentCorrectMode) {
        case Mode::ScrollLongerAndDown:
        case Mode::StoryScrollLongerAndDown: {
            float share = currentCorrectMode == Mode::ScrollLongerAndDown ? 0.5f : 0.25f;
            // At that factor the extra height is 290, so this yields 145, or 72.5 in the story
            // mode.
            float extra = (AspectSa() * height - height) * share;
            // Grow the rectangle with whatever hangs from its edges staying on them.
            if (rectTrans) rectTrans->ResizeKeepingLayout(rectTrans->sizeDelta + engine::Vector2{0, extra});
            for (auto& o : downObjs)
                if (o) o->transform()->localPosition.y -= extra;
            for (auto& r : longerObjs)
                if (r) r->ResizeKeepingLayout(r->sizeDelta + engine::Vector2{0, extra});
            break;
        }
        case Mode::SpriteMaskLonger: {
            if (!rectTrans) break;
            engine::Transform* t = rectTrans->transform();
            float sy = t->localScale.y;
            float extra = (AspectSa() * sy - sy) * 0.5f;
            t->localScale.y += extra;
            // With scale 1 and factor 1.2, extra is 0.1: the scale becomes 1.1 and the position
            // drops by 0.3.
            t->localPosition.y -= 3 * extra;
            break;
        }
        case Mode::None: break;
    }
}
