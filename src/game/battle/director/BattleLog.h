#pragma once
#include "engine/core/Component.h"

// A battle record kept for nothing: every operation is empty.
class BattleLog : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
    void SetWon() {}
    void SetLose() {}
    void CheckData() {}
    void EnemyRandomSet() {}
};
