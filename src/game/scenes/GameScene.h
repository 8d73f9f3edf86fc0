#pragma once

// The battle scene "Game": the field rig with the battlefield and its figures, the battle's
// interface (skill buttons, minimap, follow button, commentary bubbles), the tutorial pages and
// the scene's sound and fade objects. Registers the scene and the battle's start-up pieces.
void RegisterGameScene();
