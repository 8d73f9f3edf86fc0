#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

// The tall-screen correction of a layout, run once when its object wakes: on screens taller
// than the 750 x 1334 design, rectangles grow and objects move down by part of the extra height.
class DeviceCorrect : public engine::Component {
public:
    enum class Mode : uint8_t { None = 1, ScrollLongerAndDown = 2, SpriteMaskLonger = 3, StoryScrollLongerAndDown = 4 };

    engine::Ref<engine::RectTransform> rectTrans;
    std::vector<engine::Ref<engine::GameObject>> downObjs;
    std::vector<engine::Ref<engine::RectTransform>> longerObjs;
    Mode currentCorrectMode = Mode::None;

    // How much taller than the design the screen is (1 for the design's shape or wider).
    static float AspectSa();

    void Awake() override;
};
