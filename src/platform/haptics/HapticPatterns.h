#pragma once
#include <cstdint>

namespace platform {

// The haptics library's preset vibration patterns.
class HapticPatterns {
public:
    enum class PresetType : uint8_t {
        Selection,
        Success,
        Warning,
        Failure,
        LightImpact,
        MediumImpact,
        HeavyImpact,
        RigidImpact,
        SoftImpact,
    };

    static const char* Name(PresetType preset);
};

}  // namespace platform
