#include "engine/world/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Every camera component that exists: touch tests ask for the cameras every frame, and the
// world holds far more objects than cameras.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
bool Usable(const Camera* c) { return c->isActiveAndEnabled() && !c->IsDestroying(); }
}  // namespace


Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() { std::erase(Registry(), this); }

namespace {
// Where a camera's object stands among the world's objects (kept in creation order, so by
// instance id), then where the camera stands among its object's components.
size_t IndexOnObject(const Camera* c) {
    const auto& comps = c->gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) return i;
    return comps.size();
}
bool InWorldOrder(const Camera* a, const Camera* b) {
    uint64_t ga = a->gameObject()->GetInstanceID(), gb = b->gameObject()->GetInstanceID();
    if (ga != gb) return ga < gb;
    return IndexOnObject(a) < IndexOnObject(b);
}
}  // namespace

// The first usable camera in world order whose object is tagged "MainCamera", else the first
// usable one; found among the cameras rather than among all of the world's objects.
Camera* Camera::main() {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (Camera* c : Registry()) {
        GameObject* go = c->gameObject();
        if (!go || go->IsDestroying() || !go->activeInHierarchy() || !Usable(c)) continue;
        bool tagged = go->tag == "MainCamera";
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && InWorldOrder(c, best))) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry()) {
        GameObject* go = c->gameObject();
        if (!go || c->IsDestroying() || go->IsDestroying() || !go->activeInHierarchy()) continue;
        if (Usable(c)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), InWorldOrder);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    Rect r = Rect::Intersect(rect, Rect{0, 0, 1, 1});
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Rect Camera::WorldView() const {
    Vector3 pos = transform()->position();
    float h = orthographicSize * 2, w = h * aspect();
    return {pos.x - w * 0.5f, pos.y - h * 0.5f, w, h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect v = WorldView();
    Vector3 pos = transform()->position();
    return {v.width > 0 ? (world.x - v.x) / v.width : 0, v.height > 0 ? (world.y - v.y) / v.height : 0, world.z - pos.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Rect v = WorldView();
    Vector3 pos = transform()->position();
    return {v.x + vp.x * v.width, v.y + vp.y * v.height, pos.z + vp.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect p = pixelRect();
    return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ScreenToWorldPoint(screen, pixelRect()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 s, const Rect& p) const {
    // ScreenToViewportPoint, then ViewportToWorldPoint with WorldView and aspect written out:
    // the same operations in the same order, with the pixel rectangle and the position worked
    // out once.
    const float vx = p.width > 0 ? (s.x - p.x) / p.width : 0, vy = p.height > 0 ? (s.y - p.y) / p.height : 0;
    const Vector3 pos = transform()->position();
    const float h = orthographicSize * 2, w = h * (p.height > 0 ? p.width / p.height : 1.0f);
    const float left = pos.x - w * 0.5f, bottom = pos.y - h * 0.5f;
    return {left + vx * w, bottom + vy * h, pos.z + s.z};
}

void Camera::Awake() {
    // Canvases drawn through this camera follow it from the start.
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (c->worldCamera() == this) c->UpdateRoot();
}

}  // namespace engine
