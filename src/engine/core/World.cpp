#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

namespace detail {

WorldState& W() {
    static WorldState w;
    return w;
}

Registry& R() {
    static Registry r;
    return r;
}

bool Eligible(const Component* c) { return c->gameObject() && !c->IsDestroying() && c->isActiveAndEnabled(); }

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

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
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

}  // namespace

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
                Scheduler::StopRoutines(c);
            }
        }
    } else {
        ActivateTree(go);
    }
}

void WorldAccess::Notify(Component* c) {
    if (dynamic_cast<Transform*>(c)) return;
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
}
void WorldAccess::Forget(Component* c) {
    auto& w = W();
    auto erase = [c](std::vector<Component*>& v) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); };
    erase(w.components);
    erase(w.sorted);
    erase(w.pendingStart);
    Scheduler::ForgetOwner(c);
    c->handle_->object = nullptr;
}
void WorldAccess::RemoveObjectTree(GameObject* go) {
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
void WorldAccess::RemoveSingleComponent(Component* c) {
    Notify(c);
    Forget(c);
    GameObject* go = c->gameObject_;
    auto& v = go->components_;
    v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
}
void WorldAccess::ProcessDestroyQueue() {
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
    Scheduler::Sweep();
}
void WorldAccess::RemoveScene(int scene, bool all) {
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
    Scheduler::Sweep();
}
void WorldAccess::RunStarts() {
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

void WorldAccess::RunDelayedDestroys() {
    auto& w = W();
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

}  // namespace detail

using detail::W;
using detail::WorldAccess;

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
        detail::CollectSubtree(go, subtree);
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

void World::SetActive(GameObject* go, bool active) {
    bool was = go->activeInHierarchy();
    go->activeSelf_ = active;
    detail::ApplyActiveChange(go, was);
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

}  // namespace engine
