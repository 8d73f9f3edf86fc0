#include "engine/core/Engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

uint64_t gNextObjectId = 1;

struct RoutineRun {
    uint64_t id;
    Component* owner;
    Routine::Handle root;
    bool stopped = false;
    bool running = false;
};

struct InvokeRecord {
    uint64_t id;
    Component* owner;
    std::function<void()> call;
    double at;
    float repeat;
    int64_t frame;
    bool cancelled = false;
};

enum class Report { PauseOn, PauseOff, FocusOn, FocusOff };

struct WorldState {
    std::vector<std::unique_ptr<GameObject>> owned;
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::vector<Component*> sorted;
    bool sortedDirty = false;
    std::vector<Component*> pendingStart;
    std::vector<std::shared_ptr<ObjectHandle>> destroyQueue;
    std::vector<std::pair<std::shared_ptr<ObjectHandle>, double>> delayedDestroy;
    std::vector<std::unique_ptr<RoutineRun>> routines;
    std::vector<std::unique_ptr<InvokeRecord>> invokes;
    uint64_t nextRoutineId = 1;
    int activeScene = 1;  // an untitled scene until the first one is built; 0 is the persistent scene
    std::string activeSceneName;
    int nextSceneHandle = 2;
    std::optional<std::string> pendingLoad;
    std::deque<Report> reports;
    bool focused = true;
    bool paused = false;
    double fixedAccumulator = 0;  // in ticks
    bool booted = false;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
};

struct Registry {
    std::map<std::string, SceneManager::Builder> scenes;
    std::vector<std::string> sceneOrder;
    std::map<std::string, Templates::Builder> templates;
    std::vector<std::pair<std::string, std::function<void()>>> startupHooks;
    std::map<FramePhase, std::vector<std::function<void()>>> phaseHooks;
    std::vector<std::function<void()>> resetHooks;
    std::unordered_map<std::type_index, int> orders;
    Event<Scene> sceneUnloaded;
    Event<Scene> sceneLoaded;
    std::function<void(const std::string&)> urlOpener;
};

WorldState& W() {
    static WorldState w;
    return w;
}
Registry& R() {
    static Registry r;
    return r;
}

bool Eligible(const Component* c) {
    return c->gameObject() && !c->IsDestroying() && c->isActiveAndEnabled();
}

// Delivers the wake-up/enable or disable calls owed when `go` turned active or inactive in the
// hierarchy (through SetActive or a new parent); `wasActive` is how it stood before.
void ApplyActiveChange(GameObject* go, bool wasActive);

}  // namespace

// ----- Object -----

Object::Object() : handle_(std::make_shared<ObjectHandle>()), id_(gNextObjectId++) { handle_->object = this; }

Object::~Object() {
    if (handle_ && handle_->object == this) handle_->object = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) World::RequestDestroy(object, delaySeconds);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object) World::MarkPersistent(object);
}

// ----- ExecutionOrder -----

void ExecutionOrder::Set(std::type_index type, int order) {
    R().orders[type] = order;
    W().sortedDirty = true;
}

int ExecutionOrder::Of(std::type_index type) {
    auto it = R().orders.find(type);
    return it == R().orders.end() ? 0 : it->second;
}

// ----- Component -----

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

void Component::SetEnabled(bool enabled) { World::SetComponentEnabled(this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) { return RoutineId{World::StartRoutine(this, std::move(routine))}; }
void Component::StopCoroutine(RoutineId id) { World::StopRoutine(this, id.value); }
void Component::StopAllCoroutines() { World::StopRoutines(this); }
void Component::Invoke(std::function<void()> call, float delay) { World::AddInvoke(this, std::move(call), delay, 0); }
void Component::InvokeRepeating(std::function<void()> call, float delay, float repeat) {
    World::AddInvoke(this, std::move(call), delay, repeat);
}
void Component::CancelInvoke() { World::CancelInvokes(this); }
bool Component::IsInvoking() const { return World::HasInvokes(this); }

// ----- Transform -----

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        int i = 0;
        for (GameObject* go : W().objects) {
            if (go->transform() == this) return i;
            if (!go->transform()->parent_) ++i;
        }
        return 0;
    }
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : cur->children_) {
            if (!child->IsDestroying() && child->gameObject()->name == part) {
                next = child;
                break;
            }
        }
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform: cannot parent an object under its own child");
        return;
    }
    Vector3 worldPos = position();
    float worldRot = rotationZ();
    Vector3 worldScale = lossyScale();
    int scene = gameObject()->sceneHandle();
    bool wasActive = gameObject()->activeInHierarchy();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::find(c.begin(), c.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else gameObject()->scene_ = scene;
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    ApplyActiveChange(gameObject(), wasActive);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 s = Vector3::Scale(p, localScale);
    float rad = localRotationZ * Mathf::Deg2Rad;
    float c = std::cos(rad), sn = std::sin(rad);
    Vector3 r{s.x * c - s.y * sn, s.x * sn + s.y * c, s.z};
    Vector3 local = r + localPosition;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p -= localPosition;
    float rad = -localRotationZ * Mathf::Deg2Rad;
    float c = std::cos(rad), sn = std::sin(rad);
    Vector3 r{p.x * c - p.y * sn, p.x * sn + p.y * c, p.z};
    return {localScale.x != 0 ? r.x / localScale.x : 0, localScale.y != 0 ? r.y / localScale.y : 0,
            localScale.z != 0 ? r.z / localScale.z : 0};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

float Transform::rotationZ() const { return localRotationZ + (parent_ ? parent_->rotationZ() : 0); }

void Transform::SetRotationZ(float world) { localRotationZ = world - (parent_ ? parent_->rotationZ() : 0); }

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    return parent_ ? Vector3::Scale(s, parent_->lossyScale()) : s;
}

// ----- GameObject -----

GameObject* GameObject::Create(const std::string& name, Transform* parent) { return World::NewObject(name, parent); }

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* go : W().objects)
        if (!go->IsDestroying() && go->name == name && go->activeInHierarchy()) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : W().objects)
        if (!go->IsDestroying() && go->tag == tag && go->activeInHierarchy()) return go;
    return nullptr;
}

void GameObject::SetActive(bool active) { World::SetActive(this, active); }

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

int GameObject::sceneHandle() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    World::AttachComponent(this, std::move(component), type);
}

// ----- World -----

namespace {

void EnsureSorted() {
    auto& w = W();
    if (!w.sortedDirty) return;
    w.sorted = w.components;
    std::stable_sort(w.sorted.begin(), w.sorted.end(), [](const Component* a, const Component* b) {
        if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    w.sortedDirty = false;
}

void KillRoutinesOf(Component* owner) {
    for (auto& r : W().routines) {
        if (r->owner == owner) r->stopped = true;
    }
}

template <typename F>
void ForEachEligible(F&& f) {
    EnsureSorted();
    auto snapshot = W().sorted;
    for (Component* c : snapshot) {
        if (c->IsDestroying() || !Eligible(c)) continue;
        f(c);
    }
}

}  // namespace

class WorldAccess {
public:
    static bool& Awoken(Component* c) { return c->awoken_; }
    static bool& Live(Component* c) { return c->live_; }
};

const std::vector<GameObject*>& World::Objects() { return W().objects; }

GameObject* World::NewObject(const std::string& name, Transform* parent) {
    auto& w = W();
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name = name;
    raw->scene_ = w.activeScene;
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = raw;
    t->awoken_ = t->started_ = true;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    w.owned.push_back(std::move(go));
    w.objects.push_back(raw);
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    }
    return raw;
}

void World::AttachComponent(GameObject* go, std::unique_ptr<Component> owned, std::type_index type) {
    auto& w = W();
    Component* c = owned.get();
    c->gameObject_ = go;
    c->order_ = ExecutionOrder::Of(type);
    go->components_.push_back(std::move(owned));
    w.components.push_back(c);
    w.sortedDirty = true;
    c->pendingStart_ = true;
    w.pendingStart.push_back(c);
    if (go->activeInHierarchy() && !go->IsDestroying()) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->live_ && go->activeInHierarchy() && !c->IsDestroying()) {
            c->live_ = true;
            c->OnEnable();
        }
    }
}

namespace {

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

void World::RequestDestroy(Object* object, float delay) {
    auto& w = W();
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component is not allowed; destroy its object instead");
        return;
    }
    if (delay > 0) {
        w.delayedDestroy.push_back({object->Handle(), Time::time + delay});
        return;
    }
    if (object->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        for (GameObject* g : subtree) {
            g->destroying_ = true;
            for (auto& c : g->components_) c->destroying_ = true;
        }
    } else {
        object->destroying_ = true;
    }
    w.destroyQueue.push_back(object->Handle());
}

void World::MarkPersistent(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return;
    GameObject* root = go->transform()->root()->gameObject();
    root->scene_ = 0;
}

namespace {

void ActivateTree(GameObject* go) {
    auto comps = std::vector<Component*>();
    for (auto& c : go->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (dynamic_cast<Transform*>(c) || c->IsDestroying()) continue;
        if (!go->activeInHierarchy()) return;
        if (!WorldAccess::Awoken(c)) {
            WorldAccess::Awoken(c) = true;
            c->Awake();
        }
        if (c->enabled() && go->activeInHierarchy()) {
            // live_ is private; SetComponentEnabled-style delivery through a helper
            World::SetComponentEnabled(c, true);
        }
    }
    auto children = go->transform()->children();
    for (Transform* child : children) {
        if (child->gameObject()->activeSelf()) ActivateTree(child->gameObject());
    }
}

void ApplyActiveChange(GameObject* go, bool wasActive) {
    if (wasActive == go->activeInHierarchy()) return;
    if (wasActive) {
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        for (GameObject* g : subtree) {
            // OnDisable may add components; walk the ones there were.
            std::vector<Component*> comps;
            for (auto& c : g->components()) comps.push_back(c.get());
            for (Component* c : comps) {
                if (WorldAccess::Live(c)) {
                    WorldAccess::Live(c) = false;
                    c->OnDisable();
                }
                KillRoutinesOf(c);
            }
        }
    } else {
        ActivateTree(go);
    }
}

}  // namespace

void World::SetActive(GameObject* go, bool active) {
    bool was = go->activeInHierarchy();
    go->activeSelf_ = active;
    ApplyActiveChange(go, was);
}

void World::SetComponentEnabled(Component* c, bool enabled) {
    if (enabled) {
        c->enabled_ = true;
        if (c->live_ || !c->awoken_ || !c->gameObject_->activeInHierarchy() || c->IsDestroying()) return;
        c->live_ = true;
        c->OnEnable();
    } else {
        if (!c->enabled_) return;
        c->enabled_ = false;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
}

int World::ActiveSceneHandle() { return W().activeScene; }

uint64_t World::StartRoutine(Component* owner, Routine routine) {
    auto& w = W();
    if (!routine.Valid()) return 0;
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the the game object '" + owner->name() +
                     "' is inactive!");
        return 0;
    }
    auto run = std::make_unique<RoutineRun>();
    run->id = w.nextRoutineId++;
    run->owner = owner;
    run->root = routine.Release();
    RoutineRun* raw = run.get();
    w.routines.push_back(std::move(run));
    raw->running = true;
    bool done = RoutineResume(raw->root);
    raw->running = false;
    if (done) raw->stopped = true;
    return raw->id;
}

void World::StopRoutine(Component* owner, uint64_t id) {
    for (auto& r : W().routines)
        if (r->owner == owner && r->id == id) r->stopped = true;
}

void World::StopRoutines(Component* owner) { KillRoutinesOf(owner); }

void World::AddInvoke(Component* owner, std::function<void()> call, float delay, float repeat) {
    auto& w = W();
    auto rec = std::make_unique<InvokeRecord>();
    rec->id = w.nextRoutineId++;
    rec->owner = owner;
    rec->call = std::move(call);
    rec->at = Time::time + std::max(0.0f, delay);
    rec->repeat = repeat;
    rec->frame = Time::frameCount;
    w.invokes.push_back(std::move(rec));
}

void World::CancelInvokes(Component* owner) {
    for (auto& i : W().invokes)
        if (i->owner == owner) i->cancelled = true;
}

bool World::HasInvokes(const Component* owner) {
    for (auto& i : W().invokes)
        if (i->owner == owner && !i->cancelled) return true;
    return false;
}

namespace {

void SweepRoutines() {
    auto& w = W();
    auto& rs = w.routines;
    for (auto it = rs.begin(); it != rs.end();) {
        if ((*it)->stopped && !(*it)->running) {
            if ((*it)->root) (*it)->root.destroy();
            it = rs.erase(it);
        } else {
            ++it;
        }
    }
}

bool WaitReady(const RoutineWait& wait, bool endOfFrame) {
    using K = RoutineWait::Kind;
    if (endOfFrame) return wait.kind == K::EndOfFrame;
    switch (wait.kind) {
        case K::EndOfFrame: return false;
        case K::None:
        case K::NextFrame: return Time::frameCount > wait.frame;
        case K::ScaledSeconds: return Time::frameCount > wait.frame && Time::time >= wait.until - 1e-9;
        case K::RealSeconds: return Time::frameCount > wait.frame && Time::realtimeSinceStartup >= wait.until - 1e-9;
        case K::Until: return Time::frameCount > wait.frame && wait.predicate && wait.predicate();
    }
    return false;
}

void RunRoutines(bool endOfFrame) {
    auto& w = W();
    std::vector<RoutineRun*> snapshot;
    for (auto& r : w.routines) snapshot.push_back(r.get());
    for (RoutineRun* r : snapshot) {
        if (r->stopped || r->owner->IsDestroying()) continue;
        Routine::Handle inner = RoutineInnermost(r->root);
        if (!WaitReady(inner.promise().wait, endOfFrame)) continue;
        r->running = true;
        bool done = RoutineResume(r->root);
        r->running = false;
        if (done) r->stopped = true;
    }
    SweepRoutines();
}

void RunInvokes() {
    auto& w = W();
    std::vector<InvokeRecord*> snapshot;
    for (auto& i : w.invokes) snapshot.push_back(i.get());
    for (InvokeRecord* i : snapshot) {
        if (i->cancelled || i->owner->IsDestroying()) continue;
        if (Time::frameCount <= i->frame || Time::time < i->at - 1e-9) continue;
        if (i->repeat > 0) i->at += i->repeat;
        else i->cancelled = true;
        auto call = i->call;  // the call may cancel its own record
        call();
    }
    auto& v = w.invokes;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& i) { return i->cancelled; }), v.end());

    auto& d = w.delayedDestroy;
    std::vector<std::shared_ptr<ObjectHandle>> due;
    for (auto it = d.begin(); it != d.end();) {
        if (!it->first->object) {
            it = d.erase(it);
        } else if (Time::time >= it->second - 1e-9) {
            due.push_back(it->first);
            it = d.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& h : due)
        if (h->object) World::RequestDestroy(h->object, 0);
}

}  // namespace

class WorldRemoval {
public:
    static void Notify(Component* c) {
        if (dynamic_cast<Transform*>(c)) return;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
    }
    static void Forget(Component* c) {
        auto& w = W();
        auto erase = [c](std::vector<Component*>& v) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); };
        erase(w.components);
        erase(w.sorted);
        erase(w.pendingStart);
        KillRoutinesOf(c);
        for (auto& i : w.invokes)
            if (i->owner == c) i->cancelled = true;
        c->handle_->object = nullptr;
    }
    static void RemoveObjectTree(GameObject* go) {
        auto& w = W();
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
        for (GameObject* g : subtree) {
            g->destroying_ = true;
            for (auto& c : g->components_) c->destroying_ = true;
        }
        // OnDestroy may hang new objects under a dying one: they die with it, so walk until no
        // dying object has a child that was not yet counted.
        for (size_t notified = 0; notified < subtree.size();) {
            size_t end = subtree.size();
            for (size_t i = notified; i < end; ++i) {
                std::vector<Component*> comps;
                for (auto& c : subtree[i]->components_) comps.push_back(c.get());
                for (Component* c : comps) Notify(c);
            }
            notified = end;
            std::vector<GameObject*> late;
            for (GameObject* g : subtree)
                for (Transform* child : g->transform()->children_)
                    if (!doomed.count(child->gameObject())) CollectSubtree(child->gameObject(), late);
            for (GameObject* g : late) {
                if (!doomed.insert(g).second) continue;
                g->destroying_ = true;
                for (auto& c : g->components_) c->destroying_ = true;
                subtree.push_back(g);
            }
        }
        // Unlink every dying object from a parent that lives on (OnDestroy may have moved one).
        for (GameObject* g : subtree) {
            Transform* p = g->transform()->parent_;
            if (!p || doomed.count(p->gameObject())) continue;
            auto& ch = p->children_;
            ch.erase(std::remove(ch.begin(), ch.end(), g->transform()), ch.end());
            g->transform()->parent_ = nullptr;
        }
        for (GameObject* g : subtree) {
            for (auto& c : g->components_) Forget(c.get());
            g->handle_->object = nullptr;
        }
        w.objects.erase(std::remove_if(w.objects.begin(), w.objects.end(), [&](GameObject* g) { return doomed.count(g) > 0; }),
                        w.objects.end());
        // Unlink children before deleting so no destructor walks a freed transform.
        for (GameObject* g : subtree) g->transform()->children_.clear();
        w.owned.erase(std::remove_if(w.owned.begin(), w.owned.end(), [&](auto& g) { return doomed.count(g.get()) > 0; }),
                      w.owned.end());
    }
    static void RemoveSingleComponent(Component* c) {
        Notify(c);
        Forget(c);
        GameObject* go = c->gameObject_;
        auto& v = go->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
    }
    static void ProcessDestroyQueue() {
        auto& w = W();
        while (!w.destroyQueue.empty()) {
            auto queue = std::move(w.destroyQueue);
            w.destroyQueue.clear();
            for (auto& h : queue) {
                Object* o = h->object;
                if (!o) continue;
                if (auto* go = dynamic_cast<GameObject*>(o)) RemoveObjectTree(go);
                else if (auto* c = dynamic_cast<Component*>(o)) RemoveSingleComponent(c);
            }
        }
        SweepRoutines();
    }
    static void RemoveScene(int scene, bool all) {
        auto& w = W();
        for (;;) {
            GameObject* victim = nullptr;
            for (GameObject* g : w.objects) {
                if (g->transform()->parent_) continue;
                if (all || g->scene_ == scene) {
                    victim = g;
                    break;
                }
            }
            if (!victim) break;
            RemoveObjectTree(victim);
        }
        SweepRoutines();
    }
    static void RunStarts() {
        auto& w = W();
        for (int guard = 0; guard < 64; ++guard) {
            std::vector<Component*> due;
            for (Component* c : w.pendingStart)
                if (c->awoken_ && Eligible(c)) due.push_back(c);
            if (due.empty()) return;
            std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->GetInstanceID() < b->GetInstanceID(); });
            for (Component* c : due) {
                auto& p = w.pendingStart;
                p.erase(std::remove(p.begin(), p.end(), c), p.end());
                c->pendingStart_ = false;
                if (c->IsDestroying() || !Eligible(c)) continue;
                c->started_ = true;
                c->Start();
            }
        }
    }
    static bool Started(const Component* c) { return c->started_; }
    static bool Live(const Component* c) { return c->live_; }
};

// ----- SceneManager -----

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    auto& r = R();
    if (!r.scenes.count(name)) r.sceneOrder.push_back(name);
    r.scenes[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return R().scenes.count(name) > 0; }
std::vector<std::string> SceneManager::SceneNames() { return R().sceneOrder; }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    W().pendingLoad = name;
}

Scene SceneManager::GetActiveScene() { return Scene{W().activeSceneName, W().activeScene}; }
Event<Scene>& SceneManager::sceneUnloaded() { return R().sceneUnloaded; }
Event<Scene>& SceneManager::sceneLoaded() { return R().sceneLoaded; }

namespace {
void BuildScene(const std::string& name, bool handleAssigned = false) {
    auto& w = W();
    if (!handleAssigned) w.activeScene = w.nextSceneHandle++;
    w.activeSceneName = name;
    auto builder = R().scenes[name];
    builder();
    R().sceneLoaded.Invoke(Scene{name, w.activeScene});
}

void ApplyPendingLoad() {
    auto& w = W();
    if (!w.pendingLoad) return;
    std::string name = *w.pendingLoad;
    w.pendingLoad.reset();
    Scene old{w.activeSceneName, w.activeScene};
    WorldRemoval::RemoveScene(old.handle, false);
    // Whatever the unloaded event makes already belongs to the scene being loaded.
    w.activeScene = w.nextSceneHandle++;
    w.activeSceneName = name;
    R().sceneUnloaded.Invoke(old);
    BuildScene(name, true);
}
}  // namespace

// ----- Templates -----

void Templates::Register(const std::string& name, Builder builder) { R().templates[name] = std::move(builder); }
bool Templates::Has(const std::string& name) { return R().templates.count(name) > 0; }
std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [n, b] : R().templates) out.push_back(n);
    return out;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    auto it = R().templates.find(name);
    if (it == R().templates.end()) {
        Log::Error("Templates: no template named '" + name + "'");
        return nullptr;
    }
    auto builder = it->second;
    return builder(parent);
}

// ----- Application -----

void Application::Quit() { W().quitRequested = true; }
bool Application::QuitRequested() { return W().quitRequested; }
void Application::OpenURL(const std::string& url) {
    W().openedUrls.push_back(url);
    if (R().urlOpener) R().urlOpener(url);
    else Log::Info("OpenURL: " + url);
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { R().urlOpener = std::move(opener); }
const std::vector<std::string>& Application::OpenedUrls() { return W().openedUrls; }
bool Application::isFocused() { return W().focused; }
bool Application::isPaused() { return W().paused; }

// ----- Engine -----

void Engine::Boot(const std::string& firstScene) {
    auto& w = W();
    if (!SceneManager::HasScene(firstScene)) {
        Log::Error("Engine: no scene named '" + firstScene + "'");
        return;
    }
    BuildScene(firstScene);
    if (!w.booted) {
        w.booted = true;
        auto hooks = R().startupHooks;
        for (auto& [name, hook] : hooks) hook();
    }
}

bool Engine::IsBooted() { return W().booted; }

void Engine::Frame(double realSeconds) {
    FrameTicks(static_cast<int64_t>(std::llround(std::max(0.0, realSeconds) * kTicksPerSecond)));
}

namespace {
void DeliverReports() {
    auto& w = W();
    while (!w.reports.empty()) {
        Report r = w.reports.front();
        w.reports.pop_front();
        switch (r) {
            case Report::PauseOn:
                if (w.paused) continue;
                w.paused = true;
                ForEachEligible([](Component* c) { c->OnApplicationPause(true); });
                break;
            case Report::PauseOff:
                if (!w.paused) continue;
                w.paused = false;
                ForEachEligible([](Component* c) { c->OnApplicationPause(false); });
                break;
            case Report::FocusOn:
                if (w.focused) continue;
                w.focused = true;
                ForEachEligible([](Component* c) { c->OnApplicationFocus(true); });
                break;
            case Report::FocusOff:
                if (!w.focused) continue;
                w.focused = false;
                ForEachEligible([](Component* c) { c->OnApplicationFocus(false); });
                break;
        }
    }
}

void RunFixedStep() {
    float savedDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    Time::fixedTime += Time::fixedDeltaTime;
    ForEachEligible([](Component* c) {
        if (WorldRemoval::Started(c)) c->FixedUpdate();
    });
    Time::inFixedTimeStep = false;
    Time::deltaTime = savedDelta;
}

// The time scale as the decimal it was set to: 0.9f is stored as 0.8999999762, which would lose
// a fixed step every few frames; the shortest text of the float reads back as 0.9.
double ScaleAsWritten(float scale) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, scale).ptr;
    double value = scale;
    std::from_chars(buf, end, value);
    return value;
}

void RunPhase(FramePhase phase) {
    auto it = R().phaseHooks.find(phase);
    if (it == R().phaseHooks.end()) return;
    auto hooks = it->second;
    for (auto& h : hooks) h();
}
}  // namespace

void Engine::FrameTicks(int64_t ticks, bool runFixedSteps) {
    auto& w = W();
    ++Time::frameCount;
    double real = static_cast<double>(ticks) / kTicksPerSecond;
    Time::realtimeSinceStartup += real;
    Time::AdvanceSystemClock(real);
    double capped = std::min(real, static_cast<double>(Time::maximumDeltaTime));
    Time::unscaledDeltaTime = static_cast<float>(capped);
    Time::unscaledTime += capped;
    const double scale = ScaleAsWritten(Time::timeScale);
    Time::deltaTime = static_cast<float>(capped * scale);
    Time::time += capped * scale;

    // 1
    Input::BeginFrame();
    DeliverReports();
    // 2
    WorldRemoval::RunStarts();
    // 3
    if (runFixedSteps) {
        double cappedTicks = std::min(static_cast<double>(ticks), Time::maximumDeltaTime * static_cast<double>(kTicksPerSecond));
        w.fixedAccumulator += cappedTicks * scale;
        int steps = 0;
        const int maxSteps = std::max(1, static_cast<int>(std::lround(Time::maximumDeltaTime / Time::fixedDeltaTime)));
        while (w.fixedAccumulator >= kTicksPerFixedStep - 1e-6 && steps < maxSteps) {
            w.fixedAccumulator -= kTicksPerFixedStep;
            RunFixedStep();
            ++steps;
        }
        if (w.fixedAccumulator < 0) w.fixedAccumulator = 0;
        if (steps == maxSteps && w.fixedAccumulator > kTicksPerFixedStep) w.fixedAccumulator = 0;
    }
    // 4
    ForEachEligible([](Component* c) {
        if (WorldRemoval::Started(c)) c->Update();
    });
    // 5
    RunRoutines(false);
    RunInvokes();
    // 6, 7
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    // 8
    ForEachEligible([](Component* c) {
        if (WorldRemoval::Started(c)) c->LateUpdate();
    });
    RunPhase(FramePhase::Draw);
    // 9
    RunRoutines(true);
    // 10
    WorldRemoval::ProcessDestroyQueue();
    // 11
    ApplyPendingLoad();
}

void Engine::FixedStepsOnly(int steps) {
    for (int i = 0; i < steps; ++i) RunFixedStep();
    WorldRemoval::ProcessDestroyQueue();
}

void Engine::ReportBackground() {
    W().reports.push_back(Report::PauseOn);
    W().reports.push_back(Report::FocusOff);
}

void Engine::ReportForeground() {
    W().reports.push_back(Report::FocusOn);
    W().reports.push_back(Report::PauseOff);
}

void Engine::ReportFocus(bool focused) { W().reports.push_back(focused ? Report::FocusOn : Report::FocusOff); }

void Engine::SendQuit() {
    ForEachEligible([](Component* c) { c->OnApplicationQuit(); });
    PlayerPrefs::Save();
}

void Engine::RegisterStartupHook(const std::string& name, std::function<void()> hook) {
    auto& hooks = R().startupHooks;
    for (auto& [n, h] : hooks) {
        if (n == name) {
            h = std::move(hook);
            return;
        }
    }
    hooks.emplace_back(name, std::move(hook));
}

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) { R().phaseHooks[phase].push_back(std::move(hook)); }
void Engine::AddResetHook(std::function<void()> hook) { R().resetHooks.push_back(std::move(hook)); }

void Engine::Reset() {
    auto& w = W();
    WorldRemoval::RemoveScene(0, true);
    for (auto& r : w.routines)
        if (r->root) r->root.destroy();
    w.routines.clear();
    auto hooks = R().resetHooks;
    for (auto& h : hooks) h();
    w = WorldState{};
    Time::Reset();
    Input::Reset();
}

}  // namespace engine
