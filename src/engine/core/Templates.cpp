#include "engine/core/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

using detail::R;

void Templates::Register(const std::string& name, Builder builder) {
    R().templates[name] = std::make_shared<const Builder>(std::move(builder));
}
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
    // Held while it runs, so a builder registering the same name again does not free itself.
    std::shared_ptr<const Builder> builder = it->second;
    return (*builder)(parent);
}

}  // namespace engine
