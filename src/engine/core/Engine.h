#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

// One frame, in this order (the timing contract game code relies on):
//  1. input for the frame is sampled; application pause and focus reports are delivered
//     (to the background: pause(true), then focus(false); back: focus(true), then pause(false));
//  2. Start of every component made since the last frame, in creation order;
//  3. fixed steps: scaled time accumulates and each whole step of 1/30 s calls FixedUpdate;
//  4. Update;
//  5. routines and delayed calls whose wait has ended;
//  6. tweens;  7. sprite animation;  8. LateUpdate, then drawing;
//  9. end-of-frame waits;  10. objects destroyed during the frame are removed (OnDestroy);
// 11. a scene load asked for during the frame takes effect.
// Within one call kind components run by their type's execution order, then creation order.
enum class FramePhase { Tweens, Animation, Draw };

class World {
public:
    // Every live object, in creation order.
    static const std::vector<GameObject*>& Objects();
    static GameObject* NewObject(const std::string& name, Transform* parent);
    static void AttachComponent(GameObject* go, std::unique_ptr<Component> c, std::type_index type);
    static void RequestDestroy(Object* object, float delay);
    static void MarkPersistent(Object* object);
    static void SetActive(GameObject* go, bool active);
    static void SetComponentEnabled(Component* c, bool enabled);
    static int ActiveSceneHandle();

    static uint64_t StartRoutine(Component* owner, Routine routine);
    static void StopRoutine(Component* owner, uint64_t id);
    static void StopRoutines(Component* owner);
    static void AddInvoke(Component* owner, std::function<void()> call, float delay, float repeat);
    static void CancelInvokes(Component* owner);
    static bool HasInvokes(const Component* owner);
};

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* go : World::Objects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : World::Objects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

struct Scene {
    std::string name;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

// Scenes are builders registered by name; a load replaces the loaded scene at the frame's end.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> SceneNames();
    static void LoadScene(const std::string& name);
    static Scene GetActiveScene();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene>& sceneLoaded();
};

// Templates (what an editor would store as prefabs): builders registered by name.
class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Runs the template under `parent`; null (and an error line) when there is no such template.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
};

inline GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr) {
    return Templates::Instantiate(templateName, parent);
}

class Application {
public:
    static void Quit();
    static bool QuitRequested();
    static void OpenURL(const std::string& url);
    // Where OpenURL goes; the desktop layer installs a browser launcher. Opened addresses are
    // also kept for tests.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::vector<std::string>& OpenedUrls();
    static bool isFocused();
    static bool isPaused();
};

// The frame loop.
class Engine {
public:
    // Builds the first scene, runs the start-up hooks, and leaves Start for the first frame.
    static void Boot(const std::string& firstScene);
    static bool IsBooted();
    // One frame of `realSeconds` of real time.
    static void Frame(double realSeconds);
    // One frame measured in ticks of 1/30000 s (the harness's exact frames: 1000 ticks).
    static void FrameTicks(int64_t ticks, bool runFixedSteps = true);
    // Fixed steps alone, without the rest of a frame.
    static void FixedStepsOnly(int steps);

    // Application state reports, delivered at the start of the next frame.
    static void ReportBackground();
    static void ReportForeground();
    static void ReportFocus(bool focused);
    // Sends OnApplicationQuit to every component (the main loop calls it once when quitting).
    static void SendQuit();

    // Run once, after the first scene's wake-up calls and before its Start calls.
    static void RegisterStartupHook(const std::string& name, std::function<void()> hook);
    // Services (tweens, animation, drawing) hook into their place in the frame.
    static void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // Called by Reset, so services and static game state can forget everything (tests).
    static void AddResetHook(std::function<void()> hook);

    // Destroys every object, forgets routines, time, input, pending loads and reports, and runs
    // the reset hooks. Registered scenes, templates, hooks and execution orders stay.
    static void Reset();

    static constexpr int64_t kTicksPerSecond = 30000;
    static constexpr int64_t kTicksPerFixedStep = 1000;
};

}  // namespace engine
