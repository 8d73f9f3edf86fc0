#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/world/Camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a user-interface tree. A screen-space canvas is laid out in the reference frame
// (750 x 1334 by default) and scaled to fit the screen, growing in one direction on screens of
// another aspect so the reference frame is always wholly visible. An overlay canvas uses screen
// pixels as its world units and is drawn after every camera; a camera canvas stands in front
// of its camera, filling its view, and sorts with the world's sprites by sorting layer and
// order. A world-space canvas keeps the Transform and size it is given.
// Nested canvases draw with their parent unless they override the sorting. A switched-off
// canvas hides everything below it.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100;
    int sortingOrder = 0;
    int sortingLayerID = 0;
    bool overrideSorting = false;
    Vector2 referenceResolution{750, 1334};
    float referencePixelsPerUnit = 100;

    Canvas();
    ~Canvas() override;
    // Every canvas component that exists, in creation order (the user-interface walk starts
    // from their objects' ancestors instead of visiting every object of the world).
    static const std::vector<Canvas*>& All();

    // A nested canvas is seen through its root canvas's camera.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws with: itself when root or overriding.
    Canvas* sortingCanvas() const;
    // Screen pixels per canvas unit (screen-space canvases).
    float scaleFactor() const;
    // The camera through which the canvas is seen and touched; null for overlay drawing.
    Camera* EventCamera() const;

    // Sizes and places a screen-space root canvas for the present screen and camera.
    void UpdateRoot();

    void Awake() override;
    void OnEnable() override;
    // Screen-space canvases follow their camera and the screen.
    void Update() override { UpdateRoot(); }
    void LateUpdate() override { UpdateRoot(); }

private:
    Ref<Camera> camera_;
};

}  // namespace engine
