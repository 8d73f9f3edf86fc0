#pragma once
#include "platform/haptics/HapticPatterns.h"

namespace platform {

// What plays vibrations on a device.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual bool DeviceSupportsHaptics() = 0;
    virtual void PlayPreset(HapticPatterns::PresetType preset) = 0;
    virtual void Stop() = 0;
};

}  // namespace platform
