#include "platform/haptics/Haptics.h"

#include "engine/core/Engine.h"
#include "platform/haptics/DesktopHaptics.h"

namespace platform {
namespace {

std::unique_ptr<HapticsBackend>& Current() {
    static std::unique_ptr<HapticsBackend> backend = std::make_unique<DesktopHaptics>();
    static const bool resetRegistered = [] {
        engine::Engine::AddResetHook([] { Haptics::ResetForTests(); });
        return true;
    }();
    (void)resetRegistered;
    return backend;
}

}  // namespace

bool Haptics::DeviceSupportsHaptics() { return Current()->DeviceSupportsHaptics(); }
void Haptics::PlayPreset(HapticPatterns::PresetType preset) { Current()->PlayPreset(preset); }
void Haptics::Stop() { Current()->Stop(); }
void Haptics::Install(std::unique_ptr<HapticsBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<DesktopHaptics>();
}
void Haptics::ResetForTests() { Current() = std::make_unique<DesktopHaptics>(); }

}  // namespace platform
