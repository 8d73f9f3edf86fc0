#include "engine/ui/Canvas.h"

#include <algorithm>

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

void Canvas::UpdateRoot() {
    if (!gameObject() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    // A root canvas is its own root: its camera is camera_, and the area and scale are worked
    // out once here as ScreenArea and scaleFactor would.
    Camera* own = camera_.get();
    RectTransform* rt = OwnRect();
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
    // without a parent; told here, saving the calls (placing runs twice a frame).
    if (const Vector2 size{area.width / s, area.height / s}; !(size == rt->sizeDelta)) rt->ResizeKeepingLayout(size);
    Transform* t = transform();
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? own : nullptr;
    if (cam) {
        // Fill the camera's view: canvas units become world units by the view's height.
        float worldPerUnit = rt->sizeDelta.y > 0 ? cam->orthographicSize * 2 / rt->sizeDelta.y : 0.01f;
        Vector3 cp = cam->transform()->position();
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
