#pragma once
#include <memory>
#include <string>

#include "platform/analytics/TDAnalyticsBackend.h"
#include "platform/support/BackendSlot.h"

namespace platform {

class DesktopTDAnalytics;

// The first analytics SDK: initialised with an application and channel id, told the user's
// profile, and given events by name with an optional parameter map. The desktop backend
// (DesktopTDAnalytics) is installed until another one is set.
class TDAnalyticsSdk {
public:
    static void Init(const std::string& appId, const std::string& channelId, const std::string& custom);
    static void OnRegister(const std::string& profileId, const TDProfile& profile, const std::string& invitationCode);
    static void OnEvent(const std::string& eventId, const engine::Json& params = engine::Json::object());

    template <typename T>
    static T* SetBackend(std::unique_ptr<T> backend) {
        return Slot::Set(std::move(backend));
    }
    static void ResetForTests();

private:
    using Slot = BackendSlot<TDAnalyticsBackend, DesktopTDAnalytics>;
};

}  // namespace platform
