/*
 * Stores pause and focus reports and logs both flags after each. A pause report alone never
 * reaches the kit: OnApplicationFocus() forwards to AntiAddictionKit, and only while isPause is
 * set.
 */
#include "game/kit/core/AAKLifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/kit/core/AntiAddictionKit.h"

namespace aak {

void AAKLifecycle::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void AAKLifecycle::LogFlags() const {
    engine::Log::Info(std::string("[AntiAddictionKit]AAKLifecycle isPause = ") + (isPause ? "true" : "false") +
                      ", isFocus = " + (isFocus ? "true" : "false"));
}

void AAKLifecycle::OnApplicationPause(bool paused) {
    isPause = paused;
    LogFlags();
}

void AAKLifecycle::OnApplicationFocus(bool focused) {
    isFocus = focused;
    LogFlags();
    // With isPause false, a focus change leaves the count-down as it is.
    if (!isPause) return;
    if (focused)
        AntiAddictionKit::onResume();
    else
        AntiAddictionKit::onPause();
}

}  // namespace aak
