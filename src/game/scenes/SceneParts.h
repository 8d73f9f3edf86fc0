#pragma once
#include <string>

#include "engine/core/Vector.h"
#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/common/state/Constants.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/sound/SoundMain.h"

// The objects every screen scene holds: the camera, its canvases, the scene's sound object and
// the scene changer with its black cover.
//
// Drawing order: camera canvases and world sprites sort by sorting layer, then order. Screens
// use layer 0 (backgrounds at order -100, world figures at 0, the screen's canvas at 100),
// popups up to layer 1000; the scene changer's cover lies above everything at kFadeLayer.
class SceneParts {
public:
    static constexpr int kFadeLayer = 2000;

    // An orthographic camera of the design's size (1334 pixels high = 13.34 world units).
    static engine::Camera* MainCamera(engine::Color background);
    // A canvas filling the camera's view in the 750 x 1334 reference frame.
    static engine::Canvas* CameraCanvas(const std::string& name, engine::Camera* camera, int sortingOrder,
                                        int sortingLayerID = 0);
    // The scene's "SoundManager": music source, sound list and SoundMain, every clip linked by
    // name; its scene value is set before it wakes.
    static SoundMain* Sound(Constants::SCENE scene);
    // The scene changer with its black cover and the pot that burns while the screen is dark.
    static FadeManager* Fade(SoundMain* sound);
};
