#pragma once
#include <memory>

#include "platform/haptics/HapticsBackend.h"
#include "platform/support/BackendSlot.h"

namespace platform {

class DesktopHaptics;

// The haptics library: preset patterns, a device-support test and stopping. The desktop
// backend is installed until another one is set.
class Haptics {
public:
    static bool DeviceSupportsHaptics();
    static void PlayPreset(HapticPatterns::PresetType preset);
    static void Stop();

    // Installs `backend` and answers it, so a test can keep a handle on its fake.
    template <typename T>
    static T* SetBackend(std::unique_ptr<T> backend) {
        return Slot::Set(std::move(backend));
    }

    // Back to the desktop backend.
    static void ResetForTests();

private:
    using Slot = BackendSlot<HapticsBackend, DesktopHaptics>;
};

}  // namespace platform
