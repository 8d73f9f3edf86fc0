/*
 * Writes one log line for each play or stop request and keeps no state, so a stop is logged even
 * if nothing was played.
 */
#include "platform/haptics/DesktopHaptics.h"

#include <string>

#include "engine/core/Log.h"

namespace platform {

void DesktopHaptics::PlayPreset(HapticPatterns::PresetType preset) {
    engine::Log::Info(std::string("Haptics: play ") + HapticPatterns::Name(preset));
}

void DesktopHaptics::Stop() { engine::Log::Info("Haptics: stop"); }

}  // namespace platform
