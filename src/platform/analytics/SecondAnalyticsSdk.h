#pragma once
#include <memory>
#include <string>

#include "platform/analytics/SecondAnalyticsBackend.h"

namespace platform {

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
        T* raw = backend.get();
        Install(std::move(backend));
        return raw;
    }
    static void ResetForTests();

private:
    static void Install(std::unique_ptr<SecondAnalyticsBackend> backend);
};

}  // namespace platform
