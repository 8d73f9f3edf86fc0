/*
 * Turns a preset into the text of its enumerator, as used in log lines.
 */
#include "platform/haptics/HapticPatterns.h"

namespace platform {

const char* HapticPatterns::Name(PresetType preset) {
    switch (preset) {
        case PresetType::Selection: return "Selection";
        case PresetType::Success: return "Success";
        case PresetType::Warning: return "Warning";
        case PresetType::Failure: return "Failure";
        case PresetType::LightImpact: return "LightImpact";
        case PresetType::MediumImpact: return "MediumImpact";
        case PresetType::HeavyImpact: return "HeavyImpact";
        case PresetType::RigidImpact: return "RigidImpact";
        case PresetType::SoftImpact: return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, such as 200 cast to PresetType. Leaving out
    // a default case lets compilers warn when a new preset has no name.
    return "Unknown";
}

}  // namespace platform
