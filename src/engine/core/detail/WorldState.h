#pragma once
// The world's internal state, shared by the engine core's sources only; game code never
// includes this header.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace engine::detail {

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

// Everything Engine::Reset forgets.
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

// What stays over Engine::Reset: registrations.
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

WorldState& W();
Registry& R();

// The engine core's access to the private parts of objects and components, and the world's
// bookkeeping that the frame loop drives.
class WorldAccess {
public:
    static bool& Awoken(Component* c) { return c->awoken_; }
    static bool& Live(Component* c) { return c->live_; }
    static bool Started(const Component* c) { return c->started_; }
    static bool Live(const Component* c) { return c->live_; }
    static int& SceneOf(GameObject* go) { return go->scene_; }

    static void Notify(Component* c);
    static void Forget(Component* c);
    static void RemoveObjectTree(GameObject* go);
    static void RemoveSingleComponent(Component* c);
    static void ProcessDestroyQueue();
    static void RemoveScene(int scene, bool all);
    static void RunStarts();
    static void RunDelayedDestroys();
};

// A component that is alive, on an active object and enabled.
bool Eligible(const Component* c);
// Delivers the wake-up/enable or disable calls owed when `go` turned active or inactive in the
// hierarchy (through SetActive or a new parent); `wasActive` is how it stood before.
void ApplyActiveChange(GameObject* go, bool wasActive);
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
// Components in execution order, then creation order.
void EnsureSorted();

template <typename F>
void ForEachEligible(F&& f) {
    EnsureSorted();
    auto snapshot = W().sorted;
    for (Component* c : snapshot) {
        if (c->IsDestroying() || !Eligible(c)) continue;
        f(c);
    }
}

// Scene building and the load asked for during a frame.
void BuildScene(const std::string& name, bool handleAssigned = false);
void ApplyPendingLoad();

}  // namespace engine::detail
