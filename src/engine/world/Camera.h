#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Rect.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// An orthographic camera looking down +z from its Transform's position (rotation is not
// used). Screen points are in pixels with the origin at the bottom left; viewport points are
// 0..1 over the camera's rectangle on the screen.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};       // viewport on the screen, normalised
    float depth = 0;             // cameras draw in increasing depth
    int cullingMask = -1;        // bit n set: objects of layer n are drawn

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    // Enabled cameras on active objects, by depth, then creation.
    static std::vector<Camera*> allCameras();
    // The same into `out` (emptied first), keeping its room.
    static void AllCameras(std::vector<Camera*>& out);

    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The same with pixelRect() already worked out (`pixels`).
    Vector3 ScreenToWorldPoint(Vector3 screen, const Rect& pixels) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // The world rectangle the camera shows.
    Rect WorldView() const;

    bool DrawsLayer(int layer) const { return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0; }

    Camera();
    ~Camera() override;
    void Awake() override;
};

}  // namespace engine
