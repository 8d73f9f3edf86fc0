#pragma once
#include "platform/analytics/TDAnalyticsBackend.h"

namespace platform {

// Desktop first analytics SDK: appends what it is sent to "analytics-first.jsonl" in the
// persistent data folder. Like the real SDK before its initialisation, it drops events and
// profiles given before Init.
class DesktopTDAnalytics : public TDAnalyticsBackend {
public:
    static constexpr const char* kLogFile = "analytics-first.jsonl";

    void Init(const std::string& appId, const std::string& channelId, const std::string& custom) override;
    void OnRegister(const std::string& profileId, const TDProfile& profile, const std::string& invitationCode) override;
    void OnEvent(const std::string& eventId, const engine::Json& params) override;

private:
    bool initialized_ = false;
};

}  // namespace platform
