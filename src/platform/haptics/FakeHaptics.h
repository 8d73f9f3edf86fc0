#pragma once
#include <vector>

#include "platform/haptics/HapticsBackend.h"

namespace platform {

// A fake for tests: records what was played and how often it was stopped.
class FakeHaptics : public HapticsBackend {
public:
    bool supported = true;
    std::vector<HapticPatterns::PresetType> played;
    int stops = 0;

    bool DeviceSupportsHaptics() override { return supported; }
    void PlayPreset(HapticPatterns::PresetType preset) override { played.push_back(preset); }
    void Stop() override { ++stops; }
};

}  // namespace platform
