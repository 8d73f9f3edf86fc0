#pragma once
#include "engine/core/Component.h"

// A leftover developer component; its fade does nothing.
class FadeSample : public engine::Component {
public:
    void FadeScene() {}
};
