#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// Numbers the tutorial pages whose flags are saved; the value is the index into the saved
// tutorial flags. The component itself has no behaviour.
class TutorialManager : public engine::Component {
public:
    enum class TutorialNo : uint8_t {
        BattleStart1 = 1,
        BattleStart2 = 2,
        BeginMonsterMarge = 3,
        BeginSkill = 4,
        Prologue = 16,
        ChallengeOpen = 17,
    };
};
