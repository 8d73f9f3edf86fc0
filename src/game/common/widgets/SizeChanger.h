#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/world/Camera.h"

// Sizes an orthographic camera so the design's width stays visible on taller screens.
class SizeChanger : public engine::Component {
public:
    float _baseWidth = 750;
    float _baseHeight = 1334;
    float pixelPerUnit = 100;
    engine::Ref<engine::Camera> camera;
    float currentSetAspect = 0;

    void CameraSizeUpdate();

    void Awake() override { CameraSizeUpdate(); }
};
