#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Numbers its children's stage buttons in child order, from 1, when the scene starts.
class StageButtonManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> buttons;

    void Start() override;
};
