/*
 * Awake claims the shared reference for the first listener, and the focus handler then saves only
 * for that one, on losing and on gaining focus alike.
 */
#include "game/kit/utils/SharedPreferencesQuitListener.h"

#include "engine/core/GameObject.h"
#include "game/kit/utils/SharedPreferences.h"

namespace aak {

void SharedPreferencesQuitListener::Awake() {
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void SharedPreferencesQuitListener::OnApplicationFocus(bool /*focused*/) {
    if (instance_.get() == this) SharedPreferences::Save();
}

}  // namespace aak
