#pragma once
#include "platform/analytics/SecondAnalyticsBackend.h"

namespace platform {

// Desktop second analytics SDK: appends connections and events to "analytics-second.jsonl" in
// the persistent data folder, with the key masked.
class DesktopSecondAnalytics : public SecondAnalyticsBackend {
public:
    static constexpr const char* kLogFile = "analytics-second.jsonl";
    void Connect(const std::string& apiKey) override;
    void OnEvent(const std::string& apiKey, const std::string& eventName) override;
};

}  // namespace platform
