#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {

class Camera;

// What the event system knows about one finger (the mouse is finger 0).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin at the bottom left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object under the finger at the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    Ref<GameObject> pointerEnter;     // the object under the finger now
    Ref<GameObject> hitObject;        // what the latest raycast hit
    Vector3 hitWorldPosition;         // where (world units of the hit's camera)
    Camera* pressEventCamera = nullptr;  // valid during the event only
    Camera* enterEventCamera = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
