#pragma once
#include <string>

namespace platform {

// What the second analytics SDK does with what its instances are given.
class SecondAnalyticsBackend {
public:
    virtual ~SecondAnalyticsBackend() = default;
    virtual void Connect(const std::string& apiKey) = 0;
    virtual void OnEvent(const std::string& apiKey, const std::string& eventName) = 0;
};

}  // namespace platform
