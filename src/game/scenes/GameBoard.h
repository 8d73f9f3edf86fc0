#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace engine {
class Camera;
}
class BattleManager;
class CharaAnmations;
class JikkyouManager;
class MaouAnim;
class PotAnim;
class SoundMain;
class GameMain;

// What the battle half of the scene "Game" hands to the board half.
struct GameBoardLinks {
    engine::Camera* camera = nullptr;
    SoundMain* sound = nullptr;
    BattleManager* director = nullptr;
    MaouAnim* maou = nullptr;
    PotAnim* pot = nullptr;
    engine::GameObject* rig = nullptr;
    engine::GameObject* topBG = nullptr;
    JikkyouManager* jikkyou = nullptr;
    engine::Transform* uiCanvas = nullptr;
    engine::Image* menuButton = nullptr;
    engine::GameObject* minimap = nullptr;
    engine::GameObject* charactersPlayer = nullptr;
    engine::GameObject* charactersEnemy = nullptr;
    engine::GameObject* effects = nullptr;
    engine::Transform* potPos = nullptr;
};

// Builds the merge board, its menu, the merge effects and the result popups of the scene
// "Game"; positions from assets/scenes/board_layout.json.
GameMain* BuildGameBoard(const GameBoardLinks& links);
// Registers the board's templates (the merge effect and its lights); idempotent.
void RegisterBoardTemplates();
