/*
 * Loads the advertising settings and, in a separate step, the id map that GetAdConfigureID
 * searches.
 */
#include "game/framework/ScriptableZDADConfig.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/framework/CaseFolding.h"

std::unique_ptr<ScriptableZDADConfig> ScriptableZDADConfig::Load() {
    auto text = engine::Resources::LoadText(kResourceName);
    if (!text) return nullptr;
    auto config = std::make_unique<ScriptableZDADConfig>();
    if (!engine::JsonUtility::FromJson(*text, *config, kResourceName)) return nullptr;
    return config;
}

void ScriptableZDADConfig::LoadConfigureJson() {
    auto text = engine::Resources::LoadText(kIdMapResource);
    if (!text) return;
    try {
        // Parsed into a local first, so text that fails to parse or holds a value that is not a
        // string leaves the earlier map in place.
        auto ids = engine::Json::parse(engine::JsonUtility::StripBom(*text)).get<std::map<std::string, std::string>>();
        AdConfigureIDs = std::move(ids);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

std::optional<std::string> ScriptableZDADConfig::GetAdConfigureID(const std::string& key) const {
    // A linear scan, since the map's own order is case-sensitive; of "Banner" and "banner" the
    // first in that order, "Banner", wins.
    for (auto& [k, v] : AdConfigureIDs)
        if (CaseFolding::EqualsIgnoreCase(k, key)) return v;
    return std::nullopt;
}
