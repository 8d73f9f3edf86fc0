#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// and size delta, and a Transform's position, turn and scale.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12 && sizeof(Rect) == 16);
static_assert(offsetof(RectTransform, anchorMax) == offsetof(RectTransform, anchorMin) + 8 &&
              offsetof(RectTransform, pivot) == offsetof(RectTransform, anchorMin) + 16 &&
              offsetof(RectTransform, sizeDelta) == offsetof(RectTransform, anchorMin) + 24);
static_assert(offsetof(Transform, localRotationZ) == offsetof(Transform, localPosition) + 12 &&
              offsetof(Transform, localScale) == offsetof(Transform, localPosition) + 16);
#pragma GCC diagnostic pop
const unsigned char* RectBytes(const RectTransform* rt) { return reinterpret_cast<const unsigned char*>(&rt->anchorMin); }
const unsigned char* TransformBytes(const Transform* t) { return reinterpret_cast<const unsigned char*>(&t->localPosition); }
const unsigned char* RectBytes(const Rect& r) { return reinterpret_cast<const unsigned char*>(&r); }

// A Transform's 28 bytes kept in 32: the first 16 and the last 16 (overlapping by 4), so both
// halves are read whole and no byte outside the three fields is read.
void KeepTransform(unsigned char* kept, const Transform* t) {
    std::memcpy(kept, TransformBytes(t), 16);
    std::memcpy(kept + 16, TransformBytes(t) + 12, 16);
}

// Comparisons of 16 bytes of memory with 16 kept (aligned) bytes, gathered so one test at the
// end tells whether all were equal.
#if defined(__SSE2__)
using Same = __m128i;
inline Same AllSame() { return _mm_set1_epi8(-1); }
inline Same Compare16(Same acc, const unsigned char* now, const unsigned char* kept) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(kept));
    return _mm_and_si128(acc, _mm_cmpeq_epi8(a, b));
}
inline bool AllEqual(Same acc) { return _mm_movemask_epi8(acc) == 0xFFFF; }
#else
using Same = bool;
inline Same AllSame() { return true; }
inline Same Compare16(Same acc, const unsigned char* now, const unsigned char* kept) {
    return acc && std::memcmp(now, kept, 16) == 0;
}
inline bool AllEqual(Same acc) { return acc; }
#endif
inline Same CompareTransform(Same acc, const Transform* t, const unsigned char* kept) {
    acc = Compare16(acc, TransformBytes(t), kept);
    return Compare16(acc, TransformBytes(t) + 12, kept + 16);
}

// Out of the placing check's way: the walk up the parents (seldom needed) keeps the check free
// of calls.
[[gnu::noinline]] Vector3 WorldPositionOf(const Transform* t) { return t->position(); }
}  // namespace

template <bool kWithoutCalls>
inline bool Canvas::PlacingStands(const Camera* own, const RectTransform* rt) const {
    const Placing& p = placing_;
    const Transform* t = transform();
    const bool viaCamera = renderMode == RenderMode::ScreenSpaceCamera && own;
    if (!p.kept || p.rect != rt || t->parent() || viaCamera != p.viaCamera) return false;
    uint64_t diff = static_cast<uint64_t>(p.mode != renderMode) | static_cast<uint64_t>(p.screenWidth ^ Screen::width) |
                    static_cast<uint64_t>(p.screenHeight ^ Screen::height) |
                    (Bits(p.reference) ^ Bits(referenceResolution)) | (Bits(p.plane) ^ Bits(planeDistance));
    Same same = AllSame();
    same = Compare16(same, RectBytes(rt), p.rectBytes);
    same = Compare16(same, RectBytes(rt) + 16, p.rectBytes + 16);
    same = CompareTransform(same, t, p.transformBytes);
    if (!viaCamera) return diff == 0 && AllEqual(same);
    if (own != p.camera) return false;
    const Transform* ct = own->transform();
    diff |= Bits(own->orthographicSize) ^ Bits(p.cameraSize);
    same = Compare16(same, RectBytes(own->rect), p.cameraRect);
    if (ct->parent()) {
        if (kWithoutCalls || !p.cameraParented) return false;
        const Vector3 at = WorldPositionOf(ct);
        diff |= (BitsXY(at) ^ BitsXY(p.cameraAt)) | (Bits(at.z) ^ Bits(p.cameraAt.z));
    } else {
        if (p.cameraParented) return false;
        same = CompareTransform(same, ct, p.cameraTransformBytes);
    }
    return diff == 0 && AllEqual(same);
}

void Canvas::PlaceUnlessStands() {
    Camera* own = camera_.get();
    RectTransform* rt = OwnRect();
    if (!PlacingStands<false>(own, rt)) Place(own, rt);
}

void Canvas::UpdateRoot() {
    if (!gameObject() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    PlaceUnlessStands();
}

void Canvas::UpdateRootFromScratch() {
    if (!gameObject() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    Place(camera_.get(), OwnRect());
}

// UpdateRoot unless the remembered walk knows the canvas to be nested; a root canvas whose
// remembered walk stands (the root it found is itself) goes straight to the placing check.
inline void Canvas::FrameCall() {
    if (renderMode == RenderMode::WorldSpace) return;
    if (!RootHolds()) {
        UpdateRoot();
        return;
    }
    if (root_ != this || !gameObject()) return;  // nested (or never attached: UpdateRoot does nothing)
    // OwnRect's answer while the remembered rectangle lives (else the full path finds one).
    if (const RectTransform* rt = rect_.get(); rt && !rt->IsDestroying() && PlacingStands<true>(camera_.get(), rt)) return;
    PlaceUnlessStands();
}

void Canvas::Update() { FrameCall(); }

void Canvas::LateUpdate() { FrameCall(); }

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
    // As read before the Transform is written (a camera may stand below it, or on its object).
    Vector3 cameraAt;
    bool cameraParented = false;
    alignas(16) unsigned char cameraBytes[32];
    if (cam) {
        // Fill the camera's view: canvas units become world units by the view's height.
        float worldPerUnit = rt->sizeDelta.y > 0 ? cam->orthographicSize * 2 / rt->sizeDelta.y : 0.01f;
        Vector3 cp = cam->transform()->position();
        cameraAt = cp;
        cameraParented = cam->transform()->parent() != nullptr;
        if (!cameraParented) KeepTransform(cameraBytes, cam->transform());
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
            std::memcpy(p.cameraRect, RectBytes(own->rect), sizeof p.cameraRect);
            p.cameraSize = own->orthographicSize;
            p.cameraAt = cameraAt;
            p.cameraParented = cameraParented;
            if (!cameraParented) std::memcpy(p.cameraTransformBytes, cameraBytes, sizeof cameraBytes);
        }
        std::memcpy(p.rectBytes, RectBytes(rt), sizeof p.rectBytes);
        KeepTransform(p.transformBytes, t);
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
