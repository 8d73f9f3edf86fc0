#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Hides the interface that belongs to the other battle mode when the scene starts.
class BattleModeChanger : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> normalBattleUIs;
    std::vector<engine::Ref<engine::GameObject>> challengeBattleUIs;

    void Start() override;
};
