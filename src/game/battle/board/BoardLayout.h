#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Vector.h"

// Where the merge board stands, from "assets/scenes/board_layout.json": the board parent
// ("Panels", world position and scale: the scale times the local pitch is the world pitch), the
// 25 panels' local positions (row by row from the top, left to right), the panels' own scale and
// the world height of "SwipePos" (presses at or above it scroll the battlefield). A key the file
// lacks keeps the default below, which equals the shipped file; a file that cannot be read logs
// one error and gives every default.
struct BoardLayout {
    static constexpr float kPitch = 110;
    engine::Vector3 panelsPos{0, -3.3f, 0};
    float panelsScale = 0.012f;
    float panelScale = 83.333f;
    std::array<engine::Vector2, 25> panels = DefaultPanels();
    float swipePosY = 1.65f;

    static constexpr const char* kFile = "scenes/board_layout.json";

    // Reads the shipped file (on every call; text equal to the last text read well is not
    // parsed again).
    static BoardLayout Load();
    static BoardLayout Parse(std::string_view text, const std::string& what);
    static std::array<engine::Vector2, 25> DefaultPanels();
    // The world pitch of the cells.
    float WorldPitch() const { return kPitch * panelsScale; }

private:
    // Parse, telling in `read` whether the text was read well.
    static BoardLayout Read(std::string_view text, const std::string& what, bool& read);
};
