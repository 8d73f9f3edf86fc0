/*
 * Turns touches and the mouse wheel into handler calls on game objects. Update, which works only
 * for the current instance, passes each tracked finger to ProcessTouch; that finds the object
 * under it with Raycast (interface first, then world colliders) and sends the press, hover, drag
 * and release events. What has to last from press to release is kept per finger in pointers_, and
 * its entry is erased at the release. The selection is shared by all fingers. The hit tests refill
 * static lists, so they must stay on one thread and never nest.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/UiScene.h"

namespace engine {
namespace {
Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}

// The colliders that can be touched, in the order of the world's objects (creation order, so
// by instance id) and of their components, as a walk over every object would meet them.
// Into `out`, emptied first (the lists keep their room between touch tests, which do not nest).
void TouchableColliders(std::vector<BoxCollider2D*>& out) {
    struct Entry {
        uint64_t object;
        size_t index;
        BoxCollider2D* collider;
    };
    static std::vector<Entry> found;
    found.clear();
    for (BoxCollider2D* col : BoxCollider2D::All()) {
        GameObject* go = col->gameObject();
        if (!go || col->IsDestroying() || !col->enabled() || go->IsDestroying() || !go->activeInHierarchy()) continue;
        const auto& comps = go->components();
        size_t index = 0;
        while (index < comps.size() && comps[index].get() != col) ++index;
        found.push_back({go->GetInstanceID(), index, col});
    }
    // The component index separates several colliders on one object, which would otherwise tie;
    // std::sort keeps no order among ties, and RaycastWorld depends on this order.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.object != b.object ? a.object < b.object : a.index < b.index;
    });
    out.clear();
    for (const Entry& e : found) out.push_back(e.collider);
}

std::optional<RaycastResult> RaycastWorld(Vector2 screen) {
    static std::vector<Camera*> cameras;
    static std::vector<BoxCollider2D*> colliders;
    Camera::AllCameras(cameras);
    if (cameras.empty()) return std::nullopt;
    TouchableColliders(colliders);
    // Cameras are tried from the end of the list, and the first with a hit ends the search, so its
    // collider wins over those of the remaining cameras whatever their sorting.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* cam = *it;
        const Rect pixels = cam->pixelRect();
        if (!pixels.Contains(screen)) continue;
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0}, pixels);
        BoxCollider2D* best = nullptr;
        int bestLayer = 0, bestOrder = 0;
        float bestZ = 0;
        for (BoxCollider2D* col : colliders) {
            GameObject* go = col->gameObject();
            if (!cam->DrawsLayer(go->layer) || !col->OverlapPoint({w.x, w.y})) continue;
            // A collider without a sprite competes as layer 0, order 0.
            int layer = 0, order = 0;
            if (auto* sr = go->GetComponent<SpriteRenderer>()) {
                layer = sr->sortingLayerID;
                order = sr->sortingOrder;
            }
            float z = go->transform()->position().z;
            // Higher sorting wins, then nearer to the camera, then the later made.
            bool better = !best || layer > bestLayer || (layer == bestLayer && order > bestOrder) ||
                          (layer == bestLayer && order == bestOrder && z <= bestZ);
            // Layer 1, order 0 beats layer 0, order 50. On a full tie `<=` lets the later collider
            // replace the best, which gives the later made the touch because the list is in
            // creation order.
            if (better) {
                best = col;
                bestLayer = layer;
                bestOrder = order;
                bestZ = z;
            }
        }
        if (best) return RaycastResult{best->gameObject(), {w.x, w.y, best->transform()->position().z}, cam, false};
    }
    return std::nullopt;
}
}  // namespace

EventSystem* EventSystem::current() { return Current().get(); }

EventSystem* EventSystem::Ensure() {
    if (auto* es = Current().get(); es && !es->IsDestroying()) return es;
    ExecutionOrder::Set<EventSystem>(-32000);
    GameObject* go = GameObject::Create("EventSystem");
    auto* es = go->AddComponent<EventSystem>();
    Object::DontDestroyOnLoad(go);
    return es;
}

void EventSystem::Awake() {
    // The first live instance keeps the slot; a further one changes nothing here and its Update
    // returns at once.
    if (!Current() || Current()->IsDestroying()) Current() = this;
}

void EventSystem::OnDestroy() {
    // Only the holder empties the slot, so destroying a spare instance leaves the current one
    // working.
    if (Current().get() == this) Current().reset();
}

std::optional<RaycastResult> EventSystem::Raycast(Vector2 screen) {
    static std::vector<UiTouch> touched;  // refilled by every test, keeping its room
    touched.clear();
    UiScene::Touched(screen, touched, true);
    // Any interface hit settles the test, so world colliders are reached only where the interface
    // reports nothing.
    if (!touched.empty()) {
        Camera* cam = touched.front().camera;
        Vector3 w = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
        return RaycastResult{touched.front().graphic->gameObject(), w, cam, true};
    }
    return RaycastWorld(screen);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // Stored before the handlers run, so one that asks for the selection already sees the new
    // object.
    selected_ = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Negative ids are read as finger 0. A tracked finger answers from its last hit test;
    // untracked, only id 0 gets a fresh test, at the mouse position.
    int id = pointerId < 0 ? 0 : pointerId;
    auto it = pointers_.find(id);
    if (it != pointers_.end()) return static_cast<bool>(it->second.data.hitObject);
    if (id == 0) return Raycast(Input::mousePosition()).has_value();
    return false;
}

// Compares the chain of objects from `over` up to its root with the chain of the last call and
// tells only the difference. Moving from child B to its sibling C under A sends exit to B and
// enter to C, while A hears nothing. A null `over` makes an empty chain, so everything hovered
// gets its exit.
void EventSystem::UpdateHover(Pointer& p, GameObject* over) {
    std::vector<GameObject*> next;
    for (Transform* t = over ? over->transform() : nullptr; t; t = t->parent()) next.push_back(t->gameObject());
    std::vector<GameObject*> old;
    for (auto& r : p.hovered)
        if (r) old.push_back(r.get());
    auto& d = p.data;
    for (GameObject* g : old)
        if (std::find(next.begin(), next.end(), g) == next.end())
            ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->OnPointerExit(d); });
    // Enters run from the outermost object inwards, the reverse of the exits.
    for (auto it = next.rbegin(); it != next.rend(); ++it)
        if (std::find(old.begin(), old.end(), *it) == old.end())
            ExecuteEvents::Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler* h) { h->OnPointerEnter(d); });
    p.hovered.clear();
    for (GameObject* g : next) p.hovered.emplace_back(g);
    d.pointerEnter = over;
}

void EventSystem::DeselectIfChanged(GameObject* over) {
    GameObject* sel = selected_.get();
    if (!sel) return;
    // The search climbs from the touched object, so pressing a child of the selected object keeps
    // the selection, unless a nearer object handles selecting.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != sel) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessDrag(Pointer& p) {
    auto& d = p.data;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    bool moving = d.delta.x != 0 || d.delta.y != 0;
    if (!moving) return;
    if (!d.dragging) {
        Vector2 dv = d.pressPosition - d.position;
        // Measured from the press position, so slow movement adds up, and compared as squares:
        // with a threshold of 10, a move of (6, 8) gives 100 and starts the drag, while (6, 7)
        // gives 85 and does not.
        if (!d.useDragThreshold || dv.x * dv.x + dv.y * dv.y >= pixelDragThreshold * pixelDragThreshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Once the drag belongs to another object, such as a list around a pressed button, the pressed
    // one gets its up event early and loses the click. An object that handles both keeps its press
    // and can still be clicked.
    if (GameObject* press = d.pointerPress.get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(d); });
}

void EventSystem::ProcessTouch(int fingerId, Vector2 position, bool pressed, bool released, bool canceled) {
    Pointer& p = pointers_[fingerId];
    auto& d = p.data;
    d.pointerId = fingerId;
    // A new press has no earlier position to measure from, so its delta is zero and ProcessDrag
    // does nothing on that call.
    d.delta = pressed ? Vector2{0, 0} : position - d.position;
    d.position = position;
    d.used = false;
    auto hit = Raycast(position);
    GameObject* over = hit ? hit->gameObject : nullptr;
    d.hitObject = over;
    d.hitWorldPosition = hit ? hit->worldPosition : Vector3{};
    d.enterEventCamera = hit ? hit->camera : nullptr;

    if (pressed) {
        d.eligibleForClick = true;
        d.dragging = false;
        // Set before OnInitializePotentialDrag is sent, so that handler can switch the threshold
        // off for this press.
        d.useDragThreshold = true;
        d.pressPosition = position;
        d.pressEventCamera = d.enterEventCamera;
        UpdateHover(p, over);
        // Done before the down event, so an object that selects itself in OnPointerDown is not
        // deselected by the same press.
        DeselectIfChanged(over);
        GameObject* press =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
        // With no down handler in the chain, the nearest click handler becomes the press target;
        // otherwise the release would find no press and send no click.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        d.pointerPress = press;
        d.rawPointerPress = over;
        GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        d.pointerDrag = drag;
        if (drag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(d); });
    }

    if (released) {
        GameObject* press = d.pointerPress.get();
        if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
        GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // The finger must come up over the same click handler that holds the press. A cancelled
        // touch still gets up and end-drag events, but no click or drop.
        if (!canceled && press && press == clickTarget && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
        GameObject* drag = d.pointerDrag.get();
        if (!canceled && drag && d.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler* h) { h->OnDrop(d); });
        // The press is cleared before OnEndDrag, while `dragging` is cleared after it, so that
        // handler still sees a running drag.
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
        if (drag && d.dragging) ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
        d.dragging = false;
        d.pointerDrag.reset();
        UpdateHover(p, nullptr);
        // This destroys the entry that `p` and `d` refer to, so neither may be used afterwards.
        pointers_.erase(fingerId);
        return;
    }
    UpdateHover(p, over);
    ProcessDrag(p);
}

void EventSystem::Update() {
    if (Current().get() != this) return;
    std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        bool pressed = t.phase == TouchPhase::Began;
        bool canceled = t.phase == TouchPhase::Canceled;
        bool released = t.phase == TouchPhase::Ended || canceled;
        if (!pressed && !pointers_.count(t.fingerId)) continue;  // a finger that went down before we existed
        ProcessTouch(t.fingerId, t.position, pressed, released, canceled);
    }
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        Vector2 at = Input::mousePosition();
        auto hit = Raycast(at);
        // The wheel gets event data of its own, leaving a press or drag in progress on finger 0
        // untouched.
        PointerEventData d;
        d.pointerId = 0;
        d.position = at;
        d.scrollDelta = wheel;
        if (hit) ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit->gameObject, [&](IScrollHandler* h) { h->OnScroll(d); });
    }
}

}  // namespace engine
