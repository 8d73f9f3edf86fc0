#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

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

}  // namespace engine
