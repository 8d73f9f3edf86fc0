#pragma once
#include <string>

#include "engine/core/JsonUtility.h"
#include "platform/analytics/TDProfile.h"

namespace platform {

// What the first analytics SDK does with what it is given.
class TDAnalyticsBackend {
public:
    virtual ~TDAnalyticsBackend() = default;
    virtual void Init(const std::string& appId, const std::string& channelId, const std::string& custom) = 0;
    virtual void OnRegister(const std::string& profileId, const TDProfile& profile, const std::string& invitationCode) = 0;
    // `params` is a JSON object, empty for an event without parameters.
    virtual void OnEvent(const std::string& eventId, const engine::Json& params) = 0;
};

}  // namespace platform
