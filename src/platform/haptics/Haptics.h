#pragma once
#include <memory>

#include "platform/haptics/HapticsBackend.h"

namespace platform {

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
        T* raw = backend.get();
        Install(std::move(backend));
        return raw;
    }

    // Back to the desktop backend.
    static void ResetForTests();

private:
    static void Install(std::unique_ptr<HapticsBackend> backend);
};

}  // namespace platform
