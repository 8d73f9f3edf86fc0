#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Where a screen point lands: the topmost user-interface graphic that takes touches, else
// the topmost world object with a BoxCollider2D.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Vector3 worldPosition;
    Camera* camera = nullptr;
    bool isUi = false;
};

// Turns the frame's touches (the mouse is finger 0) and the mouse wheel into pointer events.
// It runs first among the components' frame calls, so handlers run within the frame's
// updates. One is made (kept across scene loads) as soon as a canvas, a control, an event
// trigger or a collider wakes up.
//
// A finger going down is raycast; the press goes to the first object, from the hit upwards,
// that handles presses (or clicks); the drag to the first that handles drags. Once the
// finger has moved the drag threshold (10 pixels) the drag begins; a drag taken by another
// object than the press cancels the press (no click). Lifting the finger over the pressed
// object clicks it.
class EventSystem : public Component {
public:
    float pixelDragThreshold = 10;

    static EventSystem* current();
    // Makes the event system when there is none.
    static EventSystem* Ensure();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    // Whether the finger (or the mouse, for -1) is over a user-interface graphic or a world
    // object that takes touches.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    static std::optional<RaycastResult> Raycast(Vector2 screen);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;
    };
    void ProcessTouch(int fingerId, Vector2 position, bool pressed, bool released, bool canceled);
    void ProcessDrag(Pointer& p);
    void UpdateHover(Pointer& p, GameObject* over);
    void DeselectIfChanged(GameObject* over);

    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace engine
