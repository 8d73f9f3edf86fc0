#include "engine/core/World.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/CallGuard.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

namespace detail {

WorldState* theWorld = nullptr;

WorldState& MakeWorld() {
    static WorldState w;
    theWorld = &w;
    return w;
}

Registry* theRegistry = nullptr;

Registry& MakeRegistry() {
    static Registry r;
    theRegistry = &r;
    return r;
}

bool Eligible(const Component* c) { return c->gameObject() && !c->IsDestroying() && c->isActiveAndEnabled(); }

// The lowest slot of the list of objects that a removal left empty since it was last
// compacted; only read while the world counts removed objects.
size_t firstObjectHole = 0;

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children())
        if (!WorldAccess::Removed(child->gameObject())) CollectSubtree(child->gameObject(), out);
}

namespace {

// What the activation walks go over, one stack of each kind for all their calls (nested through
// children and through callbacks that switch other objects on or off): each call pushes its
// entries at the end, reads them by index (a nested call may move the storage) and drops them
// as it returns.
template <typename T>
struct ScratchFrame {
    std::vector<T*>& stack;
    const size_t base;
    explicit ScratchFrame(std::vector<T*>& s) : stack(s), base(s.size()) {}
    ~ScratchFrame() { stack.resize(base); }
    ScratchFrame(const ScratchFrame&) = delete;
    ScratchFrame& operator=(const ScratchFrame&) = delete;
};

void ActivateTree(GameObject* go) {
    static std::vector<Transform*> childStack;
    {
        // Awake and OnEnable may add components (at the end; none leaves before the frame's
        // removals): the ones there were are read by index.
        const auto& comps = go->components();
        const size_t end = comps.size();
        for (size_t i = 0; i < end; ++i) {
            Component* c = comps[i].get();
            if (c->As<Transform>() || c->IsDestroying()) continue;
            if (!go->activeInHierarchy()) return;
            if (!WorldAccess::Awoken(c)) {
                WorldAccess::Awoken(c) = true;
                if (WorldAccess::Has(c, kAwakeCall)) CallGuard::Run(c, "Awake", [&] { c->Awake(); });
            }
            // As SetComponentEnabled(c, true) delivers it to an enabled, awoken component of this
            // object: it goes live unless it already is or is being destroyed.
            if (c->enabled() && go->activeInHierarchy() && !WorldAccess::Live(c) && !c->IsDestroying())
                WorldAccess::GoLive(c);
        }
    }
    ScratchFrame<Transform> children(childStack);
    const auto& now = go->transform()->children();
    childStack.insert(childStack.end(), now.begin(), now.end());
    const size_t end = childStack.size();
    for (size_t i = children.base; i < end; ++i) {
        Transform* child = childStack[i];
        if (child->gameObject()->activeSelf() && !WorldAccess::Removed(child->gameObject()))
            ActivateTree(child->gameObject());
    }
}

}  // namespace

void ApplyActiveChange(GameObject* go, bool wasActive) {
    if (wasActive == go->activeInHierarchy()) return;
    if (wasActive) {
        static std::vector<GameObject*> objectStack;
        ScratchFrame<GameObject> subtree(objectStack);
        CollectSubtree(go, objectStack);
        const size_t objectsEnd = objectStack.size();
        for (size_t i = subtree.base; i < objectsEnd; ++i) {
            GameObject* g = objectStack[i];
            // OnDisable may add components (at the end); walk the ones there were, by index.
            const auto& comps = g->components();
            const size_t end = comps.size();
            for (size_t j = 0; j < end; ++j) {
                Component* c = comps[j].get();
                if (WorldAccess::Live(c)) {
                    WorldAccess::SetLive(c, false);
                    if (WorldAccess::Has(c, kOnDisableCall)) CallGuard::Run(c, "OnDisable", [&] { c->OnDisable(); });
                }
                if (WorldAccess::Scheduled(c)) Scheduler::StopRoutines(c);
            }
        }
    } else {
        ActivateTree(go);
    }
}

void WorldAccess::Notify(Component* c) {
    if (c->As<Transform>()) return;
    if (c->live_) {
        SetLive(c, false);
        if (c->lifeCalls_ & kOnDisableCall) CallGuard::Run(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_ && (c->lifeCalls_ & kOnDestroyCall)) CallGuard::Run(c, "OnDestroy", [&] { c->OnDestroy(); });
}

void WorldAccess::RenewDueBits(ComponentList& list, int kind, size_t from) {
    list.dueBits.resize((list.items.size() + 63) / 64);
    for (size_t i = from; i < list.items.size(); ++i) {
        const Component* c = list.items[i];
        list.SetDueAt(i, c && DueIn(c, kind));
    }
    // Bits past the last item stay clear.
    if (const size_t tail = list.items.size() & 63) list.dueBits.back() &= (uint64_t{1} << tail) - 1;
}

void WorldAccess::Forget(Component* c) {
    auto& w = W();
    for (int kind = 0; kind < kListCount; ++kind) {
        if (ComponentList* list = c->lists_[kind]) {
            assert(list->items[c->slots_[kind]] == c);
            list->items[c->slots_[kind]] = nullptr;
            list->SetDueAt(c->slots_[kind], false);
            ++list->removed;
            w.listsHaveNewHoles = true;
        }
        c->lists_[kind] = nullptr;
    }
    if (c->queued_) w.startQueue[c->startSlot_] = nullptr;
    c->queued_ = false;
    if (c->scheduled_) Scheduler::ForgetOwner(c);
    c->handle_->object = nullptr;
}

bool WorldAccess::InList(const Component* c, int kind) {
    return kind == kEveryComponent || (c->frameCalls_ & (1u << (kind - 1))) != 0;
}

void WorldAccess::AddToComponents(Component* c) {
    auto& w = W();
    // The list of every component and those of the per-frame calls it has (see InList).
    for (unsigned kinds = 1u | ((c->frameCalls_ & kAllFrameCalls) << 1u); kinds != 0; kinds &= kinds - 1) {
        const int kind = __builtin_ctz(kinds);
        // Components of one type tend to come in runs: the list of the last execution order
        // put in is remembered (map nodes stay put and are never erased).
        ComponentList* found = w.foundList[kind];
        if (!found || w.foundOrder[kind] != c->order_) {
            auto& lists = w.components[kind];
            auto [entry, made] = lists.try_emplace(c->order_);
            if (made) {
                auto& ordered = w.ordered[kind];
                ordered.clear();
                for (auto& [order, list] : lists) ordered.push_back(&list);
                ++w.orderedGeneration[kind];
            }
            found = &entry->second;
            w.foundOrder[kind] = c->order_;
            w.foundList[kind] = found;
        }
        ComponentList& list = *found;
        c->lists_[kind] = found;
        auto& v = list.items;
        // A component made before one already listed (made by its constructor) still goes in
        // creation order; outside a walk only, so a walk never sees the list shift.
        if (w.walking == 0 && !v.empty() && v.back() && v.back()->GetInstanceID() > c->GetInstanceID()) {
            size_t at = v.size();
            while (at > 0 && (!v[at - 1] || v[at - 1]->GetInstanceID() > c->GetInstanceID())) --at;
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), c);
            for (size_t i = at; i < v.size(); ++i)
                if (v[i]) v[i]->slots_[kind] = static_cast<uint32_t>(i);
            RenewDueBits(list, kind, at);
            continue;
        }
        c->slots_[kind] = static_cast<uint32_t>(v.size());
        list.Push(c, DueIn(c, kind));
    }
}

void WorldAccess::RemoveObjectTree(GameObject* go) {
    auto& w = W();
    GameObject::ChangedAt(go, GameObject::kWatchSelf);
    // Scratch stacks shared by every call (OnDestroy may remove more): each call works above
    // the base it found, by index, and drops its part as it returns.
    static std::vector<GameObject*> subtreeStack;
    static std::vector<GameObject*> lateStack;
    ScratchFrame<GameObject> subtree(subtreeStack);
    const size_t first = subtree.base;
    CollectSubtree(go, subtreeStack);
    for (size_t i = first; i < subtreeStack.size(); ++i) {
        GameObject* g = subtreeStack[i];
        g->removed_ = true;
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
    }
    // OnDestroy may hang new objects under a dying one: they die with it, so walk until no
    // dying object has a child that was not yet counted.
    for (size_t notified = first; notified < subtreeStack.size();) {
        size_t end = subtreeStack.size();
        for (size_t i = notified; i < end; ++i) {
            // OnDisable and OnDestroy may add components (at the end; none leaves before the
            // batch ends): the ones there were are read by index. One with no call owed is passed.
            const auto& comps = subtreeStack[i]->components_;
            const size_t compsEnd = comps.size();
            for (size_t j = 0; j < compsEnd; ++j) {
                Component* c = comps[j].get();
                if (c->live_ || (c->awoken_ && (c->lifeCalls_ & kOnDestroyCall))) Notify(c);
            }
        }
        notified = end;
        ScratchFrame<GameObject> late(lateStack);
        for (size_t i = first; i < end; ++i)
            for (Transform* child : subtreeStack[i]->transform()->children_)
                if (!child->gameObject()->removed_) CollectSubtree(child->gameObject(), lateStack);
        for (size_t i = late.base; i < lateStack.size(); ++i) {
            GameObject* g = lateStack[i];
            if (g->removed_) continue;
            g->removed_ = true;
            g->destroying_ = true;
            for (auto& c : g->components_) c->destroying_ = true;
            subtreeStack.push_back(g);
        }
    }
    const size_t last = subtreeStack.size();
    for (size_t i = first; i < last; ++i) {
        GameObject* g = subtreeStack[i];
        // Unlink from a parent that lives on (OnDestroy may have moved one there); its list of
        // children is swept once, when the batch ends.
        Transform* p = g->transform()->parent_;
        if (p && !p->gameObject()->removed_) {
            if (!p->staleChildren_) {
                p->staleChildren_ = true;
                w.staleParents.push_back(p);
            }
            g->transform()->parent_ = nullptr;
            GameObject::HierarchyChanged();
        }
        for (auto& c : g->components_) Forget(c.get());
        g->handle_->object = nullptr;
        if (g->slot_ < w.objects.size() && w.objects[g->slot_] == g) {
            w.objects[g->slot_] = nullptr;
            if (w.removedObjects == 0 || g->slot_ < firstObjectHole) firstObjectHole = g->slot_;
            ++w.removedObjects;
        }
        w.graveyard.push_back(g);
    }
    // Unlink children before freeing so no destructor walks a freed transform.
    for (size_t i = first; i < last; ++i) subtreeStack[i]->transform()->children_.clear();
}

void WorldAccess::CompactObjects() {
    auto& w = W();
    if (w.removedObjects == 0) return;
    // Every slot before the first hole keeps its object.
    size_t n = std::min(firstObjectHole, w.objects.size());
    for (size_t i = n; i < w.objects.size(); ++i) {
        GameObject* g = w.objects[i];
        if (!g) continue;
        g->slot_ = n;
        w.objects[n++] = g;
    }
    w.objects.resize(n);
    w.removedObjects = 0;
}

void WorldAccess::FinishRemovals() {
    auto& w = W();
    // Most frames end with nothing removed.
    if (!RemovalsPending()) return;
    for (Transform* p : w.staleParents) {
        p->staleChildren_ = false;
        if (p->gameObject()->removed_) continue;
        std::erase_if(p->children_, [](Transform* t) { return t->gameObject()->removed_; });
    }
    w.staleParents.clear();
    std::vector<GameObject*> graveyard;
    graveyard.swap(w.graveyard);
    for (GameObject* g : graveyard) delete g;
    // The emptied list goes back, keeping its room for the next batch.
    graveyard.clear();
    if (w.graveyard.empty()) w.graveyard.swap(graveyard);
    // Compact once half a list is holes: each removal pays for one later move.
    if (w.removedObjects > w.objects.size() / 2) CompactObjects();
    // Only a new hole can bring a list over its threshold (added components only raise it).
    if (w.walking == 0 && w.listsHaveNewHoles) {
        w.listsHaveNewHoles = false;
        for (int kind = 0; kind < kListCount; ++kind) {
            for (auto& [order, list] : w.components[kind]) {
                if (list.removed == 0 || list.removed <= list.items.size() / 2) continue;
                size_t n = 0;
                for (size_t i = 0; i < list.items.size(); ++i) {
                    Component* c = list.items[i];
                    if (!c) continue;
                    c->slots_[kind] = static_cast<uint32_t>(n);
                    list.items[n++] = c;
                }
                list.items.resize(n);
                RenewDueBits(list, kind, 0);
                list.removed = 0;
            }
        }
    }
}

void WorldAccess::RemoveSingleComponent(Component* c) {
    Notify(c);
    Forget(c);
    GameObject* go = c->gameObject_;
    auto& v = go->components_;
    v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
}

void WorldAccess::ProcessDestroyQueue() {
    auto& w = W();
    // Most frames remove nothing and have no routine to sweep.
    if (w.destroyQueue.empty() && w.routines.empty() && !RemovalsPending()) return;
    // The queue and the batch being removed trade places, so both keep their room (kept here
    // between frames).
    static std::vector<std::shared_ptr<ObjectHandle>> spare;
    std::vector<std::shared_ptr<ObjectHandle>> queue;
    queue.swap(spare);
    while (!w.destroyQueue.empty()) {
        queue.clear();
        queue.swap(w.destroyQueue);
        for (auto& h : queue) {
            Object* o = h->object;
            if (!o) continue;
            if (o->kind_ == Object::Kind::GameObject) RemoveObjectTree(static_cast<GameObject*>(o));
            else if (o->kind_ == Object::Kind::Component) RemoveSingleComponent(static_cast<Component*>(o));
        }
    }
    queue.clear();
    if (spare.capacity() < queue.capacity()) spare.swap(queue);
    // Most frames remove nothing and have no routine to sweep: the calls are saved.
    if (RemovalsPending()) FinishRemovals();
    if (!w.routines.empty()) Scheduler::Sweep();
}

void WorldAccess::RemoveScene(int scene, bool all) {
    // Roots in creation order, each with its tree. OnDestroy may make objects in the scene or
    // move some out to the top: another pass takes those, until one finds none.
    std::vector<GameObject*> roots;
    for (;;) {
        roots.clear();
        for (GameObject* g : World::Objects())
            if (!g->transform()->parent_ && (all || g->scene_ == scene)) roots.push_back(g);
        if (roots.empty()) break;
        for (GameObject* g : roots)
            if (!g->removed_ && !g->transform()->parent_) RemoveObjectTree(g);
    }
    FinishRemovals();
    Scheduler::Sweep();
}

void WorldAccess::GoLive(Component* c) {
    SetLive(c, true);
    if (c->pendingStart_ && !c->queued_) {
        auto& q = W().startQueue;
        c->queued_ = true;
        c->startSlot_ = static_cast<uint32_t>(q.size());
        q.push_back(c);
    }
    if (c->lifeCalls_ & kOnEnableCall) CallGuard::Run(c, "OnEnable", [&] { c->OnEnable(); });
}

void WorldAccess::RunStarts() {
    auto& w = W();
    if (w.startQueue.empty()) return;  // most frames start nothing
    // The queue and the list being started trade places, so both keep their room (kept here
    // between frames).
    static std::vector<Component*> spare;
    std::vector<Component*> due;
    due.swap(spare);
    for (int guard = 0; guard < 64 && !w.startQueue.empty(); ++guard) {
        due.clear();
        due.swap(w.startQueue);
        std::erase(due, nullptr);
        for (Component* c : due) c->queued_ = false;
        // Mostly in creation order already, with late joiners at the end: only the part from the
        // first one out of order is sorted, then merged in (ids are unique, so the order is the
        // one a full sort gives).
        auto byCreation = [](auto* a, auto* b) { return a->GetInstanceID() < b->GetInstanceID(); };
        if (auto firstOut = std::is_sorted_until(due.begin(), due.end(), byCreation); firstOut != due.end()) {
            std::sort(firstOut, due.end(), byCreation);
            std::inplace_merge(due.begin(), firstOut, due.end(), byCreation);
        }
        for (Component* c : due) {
            // One that cannot start now (an earlier Start switched it off) stays owed.
            // Eligible(c), read inline.
            if (!c->pendingStart_ || !c->awoken_ || c->IsDestroying() || !c->enabled_ || !c->gameObject_ ||
                !c->gameObject_->activeInHierarchy())
                continue;
            c->pendingStart_ = false;
            c->started_ = true;
            RenewDue(c);
            if (c->lifeCalls_ & kStartCall) CallGuard::Run(c, "Start", [&] { c->Start(); });
        }
    }
    due.clear();
    if (spare.capacity() < due.capacity()) spare.swap(due);
}

bool WorldAccess::SceneHasObjects(int scene) {
    for (GameObject* g : World::Objects())
        if (!g->transform()->parent_ && g->scene_ == scene) return true;
    return false;
}

void WorldAccess::RunDelayedDestroys() {
    auto& w = W();
    if (w.delayedDestroy.empty()) return;  // most frames have none waiting
    if (Time::time < w.delayedEarliest - 1e-9) return;  // nor one due
    std::vector<std::shared_ptr<ObjectHandle>> due;
    double earliest = std::numeric_limits<double>::infinity();
    std::erase_if(w.delayedDestroy, [&](const auto& entry) {
        if (!entry.first->object) return true;
        if (Time::time < entry.second - 1e-9) {
            earliest = std::min(earliest, entry.second);
            return false;
        }
        due.push_back(entry.first);
        return true;
    });
    w.delayedEarliest = earliest;
    for (auto& h : due)
        if (h->object) World::RequestDestroy(h->object, 0);
}

}  // namespace detail

using detail::W;
using detail::WorldAccess;

namespace {

constexpr size_t kComponentsAtFirst = 4;

// The execution order of a component type, by its type slot, as ExecutionOrder::Of answers it
// without hashing the type for every component. A type with an order is remembered by where the
// registry keeps the value (orders are only added or overwritten, and a map entry never moves),
// so a later change is read at once; a type without one, by how many orders there were then, as
// only a new entry can give it one.
struct KnownOrder {
    const int* value = nullptr;
    size_t absentWhileCount = SIZE_MAX;
};

int OrderOfSlot(std::type_index type, uint32_t slot) {
    static std::vector<KnownOrder> known;
    if (slot >= known.size()) known.resize(slot + 1);
    KnownOrder& k = known[slot];
    if (k.value) return *k.value;
    const auto& orders = detail::R().orders;
    if (k.absentWhileCount == orders.size()) return 0;
    auto it = orders.find(type);
    if (it == orders.end()) {
        k.absentWhileCount = orders.size();
        return 0;
    }
    k.value = &it->second;
    return *k.value;
}

}  // namespace

const std::vector<GameObject*>& World::Objects() {
    WorldAccess::CompactObjects();
    return W().objects;
}

GameObject* World::NewObject(const std::string& name, Transform* parent) {
    auto& w = W();
    auto* raw = new GameObject();
    raw->name = name;
    raw->scene_ = w.activeScene;
    // Every member has its initial value written in the class: no zeroing first.
    auto t = std::unique_ptr<Transform>(new Transform);
    t->gameObject_ = raw;
    t->transform_ = t.get();
    t->awoken_ = t->started_ = true;
    t->lifeCalls_ = 0;  // the world never calls an object's own transform
    static const uint32_t transformSlot = detail::ComponentTypeSlot(typeid(Transform));
    t->typeSlot_ = transformSlot;
    raw->transform_ = t.get();
    // Most objects get a few components: room for them at once, not a list regrown with each.
    raw->components_.reserve(kComponentsAtFirst);
    raw->components_.push_back(std::move(t));
    raw->slot_ = w.objects.size();
    w.objects.push_back(raw);
    if (parent) {
        raw->transform_->parent_ = parent;
        // Objects made under a parent mostly get company: room for a few at once.
        if (parent->children_.capacity() == 0) parent->children_.reserve(4);
        parent->children_.push_back(raw->transform_);
        GameObject::MadeUnder(raw, parent->gameObject());
    }
    return raw;
}

void World::AttachComponent(GameObject* go, std::unique_ptr<Component> owned, std::type_index type,
                            uint8_t frameCalls, uint32_t typeSlot, uint8_t lifeCalls) {
    auto& w = W();
    Component* c = owned.get();
    c->gameObject_ = go;
    c->transform_ = go->transform();
    if (typeSlot != 0) {
        c->order_ = OrderOfSlot(type, typeSlot);
        c->typeSlot_ = typeSlot;
    } else {
        c->order_ = ExecutionOrder::Of(type);
        c->typeSlot_ = detail::ComponentTypeSlot(typeid(*c));
    }
    c->frameCalls_ = frameCalls;
    c->lifeCalls_ = lifeCalls;
    go->components_.push_back(std::move(owned));
    GameObject::AddedAt(go, c);
    WorldAccess::AddToComponents(c);
    c->pendingStart_ = true;
    c->queued_ = true;
    c->startSlot_ = static_cast<uint32_t>(w.startQueue.size());
    w.startQueue.push_back(c);
    if (go->activeInHierarchy() && !go->IsDestroying()) {
        c->awoken_ = true;
        if (lifeCalls & kAwakeCall) CallGuard::Run(c, "Awake", [&] { c->Awake(); });
        if (c->enabled_ && !c->live_ && go->activeInHierarchy() && !c->IsDestroying()) {
            WorldAccess::GoLive(c);
        }
    }
}

void World::RequestDestroy(Object* object, float delay) {
    auto& w = W();
    Component* const c = object->kind_ == Object::Kind::Component ? static_cast<Component*>(object) : nullptr;
    GameObject* const go = object->kind_ == Object::Kind::GameObject ? static_cast<GameObject*>(object) : nullptr;
    if (c && c->As<Transform>()) {
        Log::Error("Destroying the transform component is not allowed; destroy its object instead");
        return;
    }
    if (delay > 0) {
        w.delayedDestroy.push_back({object->Handle(), Time::time + delay});
        w.delayedEarliest = std::min(w.delayedEarliest, Time::time + delay);
        return;
    }
    if (object->destroying_) return;
    if (c) GameObject::ChangedAt(c);
    else GameObject::ChangedAt(go, GameObject::kWatchSelf);
    if (go) {
        // Marks the tree where it stands, on the stack the removal walks share.
        static std::vector<GameObject*> subtreeStack;
        detail::ScratchFrame<GameObject> subtree(subtreeStack);
        detail::CollectSubtree(go, subtreeStack);
        for (size_t i = subtree.base; i < subtreeStack.size(); ++i) {
            GameObject* g = subtreeStack[i];
            g->destroying_ = true;
            for (auto& gc : g->components_) gc->destroying_ = true;
        }
    } else {
        object->destroying_ = true;
    }
    w.destroyQueue.push_back(object->Handle());
}

void World::MarkPersistent(Object* object) {
    GameObject* go = object->kind_ == Object::Kind::GameObject ? static_cast<GameObject*>(object) : nullptr;
    if (!go && object->kind_ == Object::Kind::Component) go = static_cast<Component*>(object)->gameObject();
    if (!go) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (root != go)
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + go->name + "' is a child, so its root '" +
                     root->name + "' is kept instead");
    root->scene_ = 0;
}

void World::SetActive(GameObject* go, bool active) {
    // The same value changes nothing, so remembered answers of the hierarchy stay good.
    if (go->activeSelf_ == active) return;
    bool was = go->activeInHierarchy();
    if (go->activeSelf_ != active) GameObject::ChangedAt(go, GameObject::kWatchSelf);
    go->activeSelf_ = active;
    GameObject::HierarchyChanged();
    detail::ApplyActiveChange(go, was);
}

void World::SetComponentEnabled(Component* c, bool enabled) {
    if (enabled) {
        if (!c->enabled_) GameObject::ChangedAt(c);
        c->enabled_ = true;
        if (c->live_ || !c->awoken_ || !c->gameObject_->activeInHierarchy() || c->IsDestroying()) return;
        WorldAccess::GoLive(c);
    } else {
        if (!c->enabled_) return;
        c->enabled_ = false;
        GameObject::ChangedAt(c);
        if (c->live_) {
            WorldAccess::SetLive(c, false);
            if (c->lifeCalls_ & kOnDisableCall) CallGuard::Run(c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
}

int World::ActiveSceneHandle() { return W().activeScene; }

}  // namespace engine
