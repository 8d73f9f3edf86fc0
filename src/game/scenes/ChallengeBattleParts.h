#pragma once
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}
class BattleModeChanger;
class ChallengeBattleManager;
class PopChallengeEnd;
class SoundMain;

// The challenge pieces of the battle scene "Game", built in both battle modes (a normal battle
// hides them and its challenge clock does nothing). Pictures from the set "challengebattle".
namespace challenge_battle {

// The clock, the experience bar and its gain text on the battle canvas (listed as the
// challenge interface of `changer`), the level-up popup with its three cards and the reroll
// card on a canvas of its own, and the challenge clock component on `host`.
ChallengeBattleManager* Build(engine::GameObject* host, engine::Transform* uiCanvas, engine::Camera* camera,
                              SoundMain* sound, BattleModeChanger* changer);
// The challenge result popup on the result canvas.
PopChallengeEnd* BuildResult(engine::Transform* resultCanvas, SoundMain* sound);

}  // namespace challenge_battle
