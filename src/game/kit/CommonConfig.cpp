/*
 * Creates the shared configuration on first use, overwrites its texts from a map and drops it on
 * an engine reset.
 */
#include "game/kit/CommonConfig.h"

#include "engine/core/Engine.h"

namespace aak {

CommonConfig& CommonConfig::getInstance() {
    if (!SingletonHolder::INSTANCE) {
        // Kept apart from the instance, which is made anew after each reset; the hook must be
        // added only once.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            engine::Engine::AddResetHook([] { CommonConfig::ResetForTests(); });
        }
        SingletonHolder::INSTANCE = std::make_unique<CommonConfig>();
    }
    return *SingletonHolder::INSTANCE;
}

void CommonConfig::updateFromMaps(const std::map<std::string, std::string>* maps) {
    if (!maps) return;
    // Pairs each key with its field. A map holding only "mentionTitle" changes that one text, and
    // unlisted keys are ignored.
    std::pair<const char*, std::string*> fields[] = {
        {"mentionMessage", &mentionMessage},         {"unidentifyMessage", &unidentifyMessage},
        {"strictLoginMessage", &strictLoginMessage}, {"denyLoginMessage", &denyLoginMessage},
        {"strictRemainMessage", &strictRemainMessage}, {"strictLimitMessage", &strictLimitMessage},
        {"mentionTitle", &mentionTitle},             {"mentionTitle2", &mentionTitle2},
    };
    for (auto& [name, field] : fields)
        if (auto it = maps->find(name); it != maps->end()) *field = it->second;
}

// Destroys the instance, so references from getInstance must not be kept across a reset. bundleId
// is static and outlives the instance, hence its own line.
void CommonConfig::ResetForTests() {
    SingletonHolder::INSTANCE.reset();
    bundleId = "com.abc.def";
}

}  // namespace aak
