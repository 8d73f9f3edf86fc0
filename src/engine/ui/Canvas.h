#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/world/Camera.h"

namespace engine {

class RectTransform;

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
    // The render mode, read and written as a RenderMode. A world-space canvas has nothing to
    // place, so while it is one its Update and LateUpdate rest (Component::SetFrameCallsResting).
    class Mode {
    public:
        explicit Mode(Canvas* owner) : owner_(owner) {}
        Mode(const Mode&) = delete;
        Mode& operator=(const Mode& other) { return *this = static_cast<RenderMode>(other); }
        Mode& operator=(RenderMode mode) {
            value_ = mode;
            owner_->SetFrameCallsResting(kUpdateCall | kLateUpdateCall, mode == RenderMode::WorldSpace);
            return *this;
        }
        operator RenderMode() const { return value_; }

    private:
        Canvas* owner_;
        RenderMode value_ = RenderMode::ScreenSpaceOverlay;
    };
    Mode renderMode{this};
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
    // Moves whenever a canvas is made or freed: while it stands, All() holds the same canvases.
    static uint64_t registryStamp() { return stamp_; }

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

    // Sizes and places a screen-space root canvas for the present screen and camera. When
    // everything the placing reads (screen size, camera rectangle, size and position, reference
    // resolution, plane distance) and everything it writes (the rectangle's anchors, pivot and
    // size, the Transform's position, turn and scale) holds the bits it held after the last
    // placing, placing again would write the same bits, so it is skipped.
    void UpdateRoot();
    // The same without the shortcut: always works the placing out (for checks).
    void UpdateRootFromScratch();

    void Awake() override;
    void OnEnable() override;
    // Screen-space canvases follow their camera and the screen.
    void Update() override;
    void LateUpdate() override;

private:
    // The parent walk of rootCanvas, remembered: the answer, and the canvas each ancestor
    // object held with its switch then (the walk reads nothing else). It stands while no
    // parent changed anywhere (the hierarchy stamp), no canvas was made or freed anywhere
    // (the canvas stamp) and those canvases are switched as they were and not being destroyed.
    struct Seen {
        const Canvas* canvas;
        bool enabled;
    };
    Canvas* WalkToRoot() const;
    bool RootHolds() const {
        if (rootHierarchy_ != GameObject::hierarchyStamp() || rootCanvases_ != stamp_) return false;
        for (const Seen& s : seen_)
            if (s.canvas->enabled() != s.enabled || s.canvas->IsDestroying()) return false;
        return true;
    }
    // Whether UpdateRoot would do nothing, told fast: a world-space canvas, or one the
    // remembered walk knows to be nested (the frame calls ask twice a frame).
    bool Unplaced() const { return renderMode == RenderMode::WorldSpace || (root_ != this && RootHolds()); }
    // What the last placing read and left; `kept` says whether it can stand for a placing (not
    // under a parent, whose placement it would read, not after a resize, which moves the
    // rectangles below, and no size that is not a number, which is resized every time). The
    // rectangle's and the Transforms' values lie together in memory and are kept as their bytes,
    // told apart from the present ones 16 bytes at a time. The camera's Transform is kept whole
    // (its turn and scale too, which the placing does not read: a change there only costs a
    // placing again, which writes what it wrote before).
    struct Placing {
        alignas(16) unsigned char rectBytes[32];        // anchors, pivot, size delta
        alignas(16) unsigned char transformBytes[32];   // position, turn, scale (28 bytes)
        alignas(16) unsigned char cameraRect[16];       // the camera's viewport
        alignas(16) unsigned char cameraTransformBytes[32];  // the camera's, when it has no parent
        bool kept = false;
        bool viaCamera = false;       // placed in front of `camera` (else on the screen)
        bool cameraParented = false;  // the camera stood below a parent: `cameraAt` holds its position
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        int screenWidth = 0, screenHeight = 0;
        float plane = 0;
        float cameraSize = 0;
        Vector2 reference;
        Vector3 cameraAt;
        const RectTransform* rect = nullptr;
        const Camera* camera = nullptr;
    };
    // The per-frame placing: a root canvas whose remembered root walk stands goes straight to
    // the placing check (Update and LateUpdate both ask, for every screen-space canvas).
    void FrameCall();
    // Whether placing again would write the bits the last placing left: every value it reads
    // and every value it writes holds the same bits. `kWithoutCalls`: the same told without a
    // call, so the frame calls' check needs no saved registers; it answers false (place, or ask
    // the full check) for a camera below a parent, whose position takes a walk.
    template <bool kWithoutCalls>
    bool PlacingStands(const Camera* own, const RectTransform* rt) const;
    // UpdateRoot's check and placing for a root canvas.
    void PlaceUnlessStands();
    void Place(Camera* own, RectTransform* rt);
    // The object's first RectTransform (added when it has none), remembered while it lives:
    // one added later comes after it, so it stays the first.
    RectTransform* OwnRect();

    Ref<Camera> camera_;
    Ref<RectTransform> rect_;
    Placing placing_;
    mutable Canvas* root_ = nullptr;
    mutable uint64_t rootHierarchy_ = 0;
    mutable uint64_t rootCanvases_ = 0;
    mutable std::vector<Seen> seen_;
    // Moves whenever a canvas is made or freed anywhere, so a remembered walk cannot hold a
    // canvas that has gone (or miss one that came).
    inline static uint64_t stamp_ = 1;
};

}  // namespace engine
