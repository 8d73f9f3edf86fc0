#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Links kept for a generated list of stage buttons; nothing reads them.
class StageButtonGenerator : public engine::Component {
public:
    engine::Ref<engine::GameObject> buttonTemplate;
    int sceneCount = 0;
    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<engine::GameObject> controller;
    engine::Ref<engine::GameObject> managerObject;
    engine::Ref<engine::GameObject> buttonObject;
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> text;
};
