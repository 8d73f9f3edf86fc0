#pragma once
#include "engine/core/Component.h"

// A stage button's number, given by StageButtonManager; nothing in play reads it.
class StageButton : public engine::Component {
public:
    int index = 0;
};
