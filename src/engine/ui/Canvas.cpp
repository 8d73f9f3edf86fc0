#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
    ++stamp_;
}

Canvas::~Canvas() {
    ++stamp_;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::SetWorldCamera(Camera* camera) {
    camera_ = camera;
    UpdateRoot();
}

Camera* Canvas::worldCamera() const {
    const Canvas* root = rootCanvas();
    return root == this ? camera_.get() : root->worldCamera();
}

Canvas* Canvas::WalkToRoot() const {
    const Canvas* root = this;
    seen_.clear();
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            seen_.push_back({c, c->enabled()});
            if (c->enabled()) root = c;
        }
    }
    return const_cast<Canvas*>(root);
}

Canvas* Canvas::rootCanvas() const {
    if (RootHolds()) return root_;
    root_ = WalkToRoot();
    rootHierarchy_ = GameObject::hierarchyStamp();
    rootCanvases_ = stamp_;
    return root_;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting) return const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) {
            if (c->overrideSorting || c->isRootCanvas()) return c;
        }
    }
    return const_cast<Canvas*>(this);
}

namespace {
Rect ScreenArea(const Canvas& c) {
    if (c.renderMode == RenderMode::ScreenSpaceCamera && c.worldCamera()) return c.worldCamera()->pixelRect();
    return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}
}  // namespace

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    Rect area = ScreenArea(*root);
    if (root->referenceResolution.x <= 0 || root->referenceResolution.y <= 0) return 1;
    float s = std::min(area.width / root->referenceResolution.x, area.height / root->referenceResolution.y);
    return s > 0 ? s : 1;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera();
        case RenderMode::WorldSpace: return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

namespace {
// Bit patterns, read straight from memory, to be told apart by xor: -0 differs from 0, and a
// NaN equals itself.
uint64_t Bits(const float& f) { return std::bit_cast<uint32_t>(f); }
uint64_t Bits(const Vector2& v) {
    uint64_t w;
    std::memcpy(&w, &v, sizeof w);
    return w;
}
uint64_t BitsXY(const Vector3& v) {
    uint64_t w;
    std::memcpy(&w, &v, sizeof w);
    return w;
}

// What a placing reads and writes lies together in memory: the rectangle's anchors, pivot
// and size delta, and the Transform's position, turn and scale.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12 && sizeof(Rect) == 16);
static_assert(offsetof(RectTransform, anchorMax) == offsetof(RectTransform, anchorMin) + 8 &&
              offsetof(RectTransform, pivot) == offsetof(RectTransform, anchorMin) + 16 &&
              offsetof(RectTransform, sizeDelta) == offsetof(RectTransform, anchorMin) + 24);
static_assert(offsetof(Transform, localRotationZ) == offsetof(Transform, localPosition) + 12 &&
              offsetof(Transform, localScale) == offsetof(Transform, localPosition) + 16);
#pragma GCC diagnostic pop
constexpr size_t kRectBytes = 32, kTransformBytes = 28;
const unsigned char* RectBytes(const RectTransform* rt) { return reinterpret_cast<const unsigned char*>(&rt->anchorMin); }
const unsigned char* TransformBytes(const Transform* t) { return reinterpret_cast<const unsigned char*>(&t->localPosition); }
// Out of the placing check's way: the walk up the parents (seldom needed) keeps the check free
// of calls.
[[gnu::noinline]] Vector3 WorldPositionOf(const Transform* t) { return t->position(); }
}  // namespace

inline bool Canvas::PlacingStands(const Camera* own, const RectTransform* rt) const {
    const Placing& p = placing_;
    const Transform* t = transform();
    const bool viaCamera = renderMode == RenderMode::ScreenSpaceCamera && own;
    if (!p.kept || p.rect != rt || t->parent() || viaCamera != p.viaCamera) return false;
    uint64_t diff = static_cast<uint64_t>(p.mode != renderMode) | static_cast<uint64_t>(p.screenWidth ^ Screen::width) |
                    static_cast<uint64_t>(p.screenHeight ^ Screen::height) |
                    (Bits(p.reference) ^ Bits(referenceResolution)) | (Bits(p.plane) ^ Bits(planeDistance));
    if (diff || std::memcmp(RectBytes(rt), p.rectBytes, kRectBytes) != 0 ||
        std::memcmp(TransformBytes(t), p.transformBytes, kTransformBytes) != 0)
        return false;
    if (!viaCamera) return true;
    if (own != p.camera) return false;
    const Transform* ct = own->transform();
    const Vector3 at = ct->parent() ? WorldPositionOf(ct) : ct->localPosition;
    diff = (Bits(own->orthographicSize) ^ Bits(p.cameraSize)) | (BitsXY(at) ^ BitsXY(p.cameraAt)) | (Bits(at.z) ^ Bits(p.cameraAt.z));
    return diff == 0 && std::memcmp(&own->rect, &p.cameraRect, sizeof(Rect)) == 0;
}

void Canvas::UpdateRoot() {
    if (!gameObject() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    Camera* own = camera_.get();
    RectTransform* rt = OwnRect();
    if (!PlacingStands(own, rt)) Place(own, rt);
}

void Canvas::UpdateRootFromScratch() {
    if (!gameObject() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    Place(camera_.get(), OwnRect());
}

void Canvas::Update() {
    if (!Unplaced()) UpdateRoot();
}

void Canvas::LateUpdate() {
    if (!Unplaced()) UpdateRoot();
}

void Canvas::Place(Camera* own, RectTransform* rt) {
    // A root canvas is its own root: its camera is camera_, and the area and scale are worked
    // out once here as ScreenArea and scaleFactor would.
    Rect area = renderMode == RenderMode::ScreenSpaceCamera && own
                    ? own->pixelRect()
                    : Rect{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    float s = 1;
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        float fit = std::min(area.width / referenceResolution.x, area.height / referenceResolution.y);
        if (fit > 0) s = fit;
    }
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // ResizeKeepingLayout and SetPosition do nothing more for an unchanged size and a Transform
    // without a parent; told here, saving the calls.
    const Vector2 size{area.width / s, area.height / s};
    const bool resized = !(size == rt->sizeDelta);
    if (resized) rt->ResizeKeepingLayout(size);
    Transform* t = transform();
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? own : nullptr;
    Vector3 cameraAt;  // as read before the Transform is written (a camera may stand below it)
    if (cam) {
        // Fill the camera's view: canvas units become world units by the view's height.
        float worldPerUnit = rt->sizeDelta.y > 0 ? cam->orthographicSize * 2 / rt->sizeDelta.y : 0.01f;
        Vector3 cp = cam->transform()->position();
        cameraAt = cp;
        const Vector3 at{cp.x, cp.y, cp.z + planeDistance};
        if (t->parent()) t->SetPosition(at);
        else t->localPosition = at;
        t->localScale = {worldPerUnit, worldPerUnit, worldPerUnit};
    } else {
        const Vector3 at{area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0};
        if (t->parent()) t->SetPosition(at);
        else t->localPosition = at;
        t->localScale = {s, s, s};
    }
    t->localRotationZ = 0;
    // Kept only where a placing from the same values writes the same bits again. The values
    // kept are the ones read before anything was written, or ones nothing here writes.
    Placing& p = placing_;
    p.kept = !resized && !t->parent() && !std::isnan(size.x) && !std::isnan(size.y);
    if (p.kept) {
        p.viaCamera = cam != nullptr;
        p.mode = renderMode;
        p.screenWidth = Screen::width;
        p.screenHeight = Screen::height;
        p.rect = rt;
        p.camera = own;
        p.reference = referenceResolution;
        p.plane = planeDistance;
        if (p.viaCamera) {
            p.cameraRect = own->rect;
            p.cameraSize = own->orthographicSize;
            p.cameraAt = cameraAt;
        }
        std::memcpy(p.rectBytes, RectBytes(rt), kRectBytes);
        std::memcpy(p.transformBytes, TransformBytes(t), kTransformBytes);
    }
}

RectTransform* Canvas::OwnRect() {
    if (RectTransform* rt = rect_.get(); rt && !rt->IsDestroying()) return rt;
    RectTransform* rt = RectTransform::Ensure(gameObject());
    rect_ = rt;
    return rt;
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
    UpdateRoot();
    EventSystem::Ensure();
}

void Canvas::OnEnable() { UpdateRoot(); }

}  // namespace engine
