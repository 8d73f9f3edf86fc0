#include "platform/analytics/TDAnalyticsSdk.h"

#include "engine/core/Engine.h"
#include "platform/analytics/DesktopTDAnalytics.h"

namespace platform {
namespace {

std::unique_ptr<TDAnalyticsBackend>& Slot() {
    static std::unique_ptr<TDAnalyticsBackend> backend;
    return backend;
}

TDAnalyticsBackend& Backend() {
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { TDAnalyticsSdk::ResetForTests(); });
        return true;
    }();
    (void)hooked;
    auto& b = Slot();
    if (!b) b = std::make_unique<DesktopTDAnalytics>();
    return *b;
}

}  // namespace

void TDAnalyticsSdk::Init(const std::string& appId, const std::string& channelId, const std::string& custom) {
    Backend().Init(appId, channelId, custom);
}

void TDAnalyticsSdk::OnRegister(const std::string& profileId, const TDProfile& profile, const std::string& invitationCode) {
    Backend().OnRegister(profileId, profile, invitationCode);
}

void TDAnalyticsSdk::OnEvent(const std::string& eventId, const engine::Json& params) { Backend().OnEvent(eventId, params); }

void TDAnalyticsSdk::Install(std::unique_ptr<TDAnalyticsBackend> backend) {
    Backend();
    Slot() = std::move(backend);
}

void TDAnalyticsSdk::ResetForTests() { Slot().reset(); }

}  // namespace platform
