/*
 * Forwards each call to the backend that the slot holds at that moment, so a replaced backend
 * takes effect from the next call.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/DesktopHaptics.h"

namespace platform {

bool Haptics::DeviceSupportsHaptics() { return Slot::Get().DeviceSupportsHaptics(); }
void Haptics::PlayPreset(HapticPatterns::PresetType preset) { Slot::Get().PlayPreset(preset); }
void Haptics::Stop() { Slot::Get().Stop(); }
void Haptics::ResetForTests() { Slot::Reset(); }

}  // namespace platform
