/*
 * Registers scenes as named builders and swaps the active one. LoadScene only notes a name;
 * ApplyPendingLoad later removes the old scene, takes a new scene number and raises the unloaded
 * event, then BuildScene runs the builder and raises the loaded event. Unregistered names never
 * get that far, since LoadScene drops them with an error.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/CallGuard.h"
#include "engine/core/Log.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

using detail::R;
using detail::W;

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    auto& r = R();
    // Registering a name again replaces its builder but keeps its place in the order.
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
    // A later call before the load is applied replaces this one; the last name wins.
    W().pendingLoad = name;
}

Scene SceneManager::GetActiveScene() { return Scene{W().activeSceneName, W().activeScene}; }
Event<Scene>& SceneManager::sceneUnloaded() { return R().sceneUnloaded; }
Event<Scene>& SceneManager::sceneLoaded() { return R().sceneLoaded; }

namespace detail {

void BuildScene(const std::string& name, bool handleAssigned) {
    auto& w = W();
    if (!handleAssigned) w.activeScene = w.nextSceneHandle++;
    w.activeSceneName = name;
    // A copy, so the builder stays whole if it registers its own name again while running.
    auto builder = R().scenes[name];
    CallGuard::Run(nullptr, "the builder of scene '" + name + "'", builder);
    CallGuard::Run(nullptr, "the scene-loaded event", [&] { R().sceneLoaded.Invoke(Scene{name, w.activeScene}); });
}

void ApplyPendingLoad() {
    auto& w = W();
    if (!w.pendingLoad) return;
    std::string name = *w.pendingLoad;
    // Emptied before any callback runs, so a LoadScene made by an event handler or the builder
    // stays pending for the next call.
    w.pendingLoad.reset();
    Scene old{w.activeSceneName, w.activeScene};
    WorldAccess::RemoveScene(old.handle, false);
    // Objects made before the first scene was built end with the first change, as scene objects.
    if (old.handle != kUntitledScene && WorldAccess::SceneHasObjects(kUntitledScene))
        WorldAccess::RemoveScene(kUntitledScene, false);
    // Whatever the unloaded event makes already belongs to the scene being loaded.
    w.activeScene = w.nextSceneHandle++;
    w.activeSceneName = name;
    CallGuard::Run(nullptr, "the scene-unloaded event", [&] { R().sceneUnloaded.Invoke(old); });
    BuildScene(name, true);
}
}  // namespace detail

}  // namespace engine
