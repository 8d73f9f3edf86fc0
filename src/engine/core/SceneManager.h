#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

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

}  // namespace engine
