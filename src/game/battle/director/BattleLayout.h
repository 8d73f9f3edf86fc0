#pragma once
#include <string>
#include <string_view>

#include "engine/core/Vector.h"

// Where the battlefield's pieces stand, from "assets/scenes/battle_layout.json". Positions are
// in the field rig's local space (the rig is the battle director's object) unless said. A key
// the file lacks keeps the default below, which equals the shipped file; a file that cannot be
// read logs one error and gives every default.
struct BattleLayout {
    // Camera (world): position and orthographic half-height.
    engine::Vector3 cameraPos{0, 0, -10};
    float cameraSize = 6.67f;
    // The rig's world x at start.
    float rigStartX = 0;
    // Local x of the monsters' goal ("PlayerGoal", before AdjustGoal) and of the heroes' goal
    // ("EnemyGoal", beside the pot); their y is the ground.
    float playerGoalX = 12.0f;
    float enemyGoalX = -2.4f;
    float goalY = 2.7f;
    engine::Vector3 maouPos{-2.9f, 3.05f, 0};
    engine::Vector3 potPos{-2.35f, 2.75f, 0};
    // The bell's parent "bell_Control" (its x moves by AdjustGoal) and the bell under it.
    engine::Vector3 bellPos{13.0f, 4.5f, 0};
    // Roots of the figures and effects; "CharactaesPlayer" holds the drop point (-1.88, 3.91).
    engine::Vector3 charactersPlayerPos{0, 0, 0};
    engine::Vector3 charactersEnemyPos{0, 0, 0};
    engine::Vector3 effectsPos{0, 0, 0};
    // "BattleCanvas": a world canvas of 100 canvas units per world unit at this world position,
    // so gauges and numbers are placed by world position.
    engine::Vector3 battleCanvasPos{0, 0, 0};
    // The ground strip under the lanes: top and bottom y and its x extent.
    float groundTop = 3.05f;
    float groundBottom = 2.1f;
    float groundLeft = -8.0f;
    float groundRight = 24.0f;
    // The minimap's two end icons in the battle canvas (canvas units): demon lord and hero end.
    engine::Vector2 minimapPlayerEnd{-300, 600};
    engine::Vector2 minimapEnemyEnd{300, 600};

    static constexpr const char* kFile = "scenes/battle_layout.json";

    // Reads the shipped file (on every call; text equal to the last text read well is not
    // parsed again).
    static BattleLayout Load();
    // Reads a layout text; `what` names it in the error line. Missing keys keep their defaults;
    // unreadable text logs one error and gives the defaults.
    static BattleLayout Parse(std::string_view text, const std::string& what);

private:
    // Parse, telling in `read` whether the text was read well.
    static BattleLayout Read(std::string_view text, const std::string& what, bool& read);

public:
    // The world y of the drop point and lanes is their local y: the roots stand at y 0.
};
