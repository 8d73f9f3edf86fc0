#pragma once
#include "platform/haptics/HapticsBackend.h"

namespace platform {

// The desktop has no vibration motor: it reports support and logs each pattern instead.
class DesktopHaptics : public HapticsBackend {
public:
    bool DeviceSupportsHaptics() override { return true; }
    void PlayPreset(HapticPatterns::PresetType preset) override;
    void Stop() override;
};

}  // namespace platform
