#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/SecondAnalyticsBackend.h"

namespace platform {

// Recording fake of the second analytics SDK.
class FakeSecondAnalytics : public SecondAnalyticsBackend {
public:
    std::vector<std::string> connects;                          // api keys
    std::vector<std::pair<std::string, std::string>> events;    // (api key, event name)

    void Connect(const std::string& apiKey) override { connects.push_back(apiKey); }
    void OnEvent(const std::string& apiKey, const std::string& eventName) override {
        events.emplace_back(apiKey, eventName);
    }
};

}  // namespace platform
