#pragma once
#include <memory>
#include <string>

#include "platform/analytics/SecondAnalyticsBackend.h"
#include "platform/support/BackendSlot.h"

namespace platform {

class DesktopSecondAnalytics;

// The second analytics SDK: one instance per key, connected before use, receiving events by
// name. The desktop backend (DesktopSecondAnalytics) is installed until another one is set.
class SecondAnalyticsSdk {
public:
    class Instance {
    public:
        explicit Instance(std::string apiKey) : apiKey_(std::move(apiKey)) {}
        void Connect();
        bool IsConnected() const { return connected_; }
        // Events of an instance that is not connected are dropped.
        void SendEvent(const std::string& eventName);
        const std::string& ApiKey() const { return apiKey_; }

    private:
        std::string apiKey_;
        bool connected_ = false;
    };

    // The one instance for `apiKey`.
    static Instance& GetInstance(const std::string& apiKey);

    template <typename T>
    static T* SetBackend(std::unique_ptr<T> backend) {
        return Slot::Set(std::move(backend));
    }
    static void ResetForTests();

private:
    using Slot = BackendSlot<SecondAnalyticsBackend, DesktopSecondAnalytics>;
};

}  // namespace platform
