#pragma once
#include "engine/core/Component.h"

namespace aak {

// Forwards the application's pause and focus reports to the kit's count-down; lives on the
// persistent object "AAKLifecycle".
class AAKLifecycle : public engine::Component {
public:
    bool isPause = false;
    bool isFocus = false;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void LogFlags() const;
};

}  // namespace aak
