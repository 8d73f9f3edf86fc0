#pragma once
#include <optional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/Rect.h"

namespace engine {

// One graphic as the canvases show it.
struct UiElement {
    Graphic* graphic = nullptr;
    float groupAlpha = 1;        // product of the opacity groups above
    bool blocksRaycasts = true;  // allowed by the opacity groups above
    std::optional<Rect> clip;    // world rectangle from the masks above
    // Local (pivot-relative) point p lies at world origin + p.x * axisX + p.y * axisY.
    Vector3 origin;
    Vector3 axisX;
    Vector3 axisY;
};

// The graphics drawn with one sorting: a root canvas or a nested canvas that overrides the
// sorting, in hierarchy order (later ones drawn over earlier ones).
struct UiBatch {
    Canvas* canvas = nullptr;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    Camera* camera = nullptr;  // null: overlay (or no camera to be seen through)
    int sortingLayerID = 0;
    int sortingOrder = 0;
    float z = 0;
    int layer = 0;             // the canvas object's layer, for the cameras' culling masks
    int sequence = 0;          // discovery order
    std::vector<UiElement> elements;
};

// A graphic under a touch, with the camera its batch is seen through (null: overlay).
struct UiTouch {
    Graphic* graphic = nullptr;
    Camera* camera = nullptr;
};

// What the canvases show this moment: shared by drawing and touch tests, so both agree.
class UiScene {
public:
    // `touchableOnly`: leave out the graphics that let touches through (for touch tests).
    static void Collect(std::vector<UiBatch>& out, bool touchableOnly = false);
    // The graphics under a screen point that take touches, topmost first (only the topmost
    // when `firstOnly`), appended to `out`. It walks the objects only when the structure stamp
    // has moved since the last walk (or a nested canvas took or gave up its own sorting), and
    // otherwise goes over the graphics, groups, masks and canvases that walk found, reading
    // their positions, sizes, switches and sorting afresh: the same answer as TouchedIn over
    // a fresh Collect(batches, true).
    static void Touched(Vector2 screen, std::vector<UiTouch>& out, bool firstOnly);
    // The same over batches filled by Collect(batches, true).
    static void TouchedIn(const std::vector<UiBatch>& batches, Vector2 screen, std::vector<UiTouch>& out, bool firstOnly);
    // Batches in the order their elements are touched, topmost first: overlay canvases, then
    // camera and world canvases (by camera depth, then sorting, nearer first).
    static std::vector<const UiBatch*> TouchOrder(const std::vector<UiBatch>& batches);
    // Whether a screen point falls on an element, as its batch's camera sees it.
    static bool Hits(const UiBatch& batch, const UiElement& element, Vector2 screen);
    // The same in two halves, so a touch test works out the world point once per batch: where
    // a screen point lies in the batch's world (none when its camera does not show the point),
    // and whether that world point falls on an element.
    static std::optional<Vector3> WorldPointOf(const UiBatch& batch, Vector2 screen);
    static bool HitsAt(const UiElement& element, Vector3 world);
};

}  // namespace engine
