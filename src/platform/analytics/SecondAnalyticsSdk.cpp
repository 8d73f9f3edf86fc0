#include "platform/analytics/SecondAnalyticsSdk.h"

#include <map>

#include "engine/core/Engine.h"
#include "platform/analytics/DesktopSecondAnalytics.h"

namespace platform {
namespace {

struct State {
    std::unique_ptr<SecondAnalyticsBackend> backend;
    std::map<std::string, std::unique_ptr<SecondAnalyticsSdk::Instance>> instances;
};

State& S() {
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { SecondAnalyticsSdk::ResetForTests(); });
        return true;
    }();
    (void)hooked;
    static State s;
    return s;
}

SecondAnalyticsBackend& Backend() {
    auto& s = S();
    if (!s.backend) s.backend = std::make_unique<DesktopSecondAnalytics>();
    return *s.backend;
}

}  // namespace

void SecondAnalyticsSdk::Instance::Connect() {
    connected_ = true;
    Backend().Connect(apiKey_);
}

void SecondAnalyticsSdk::Instance::SendEvent(const std::string& eventName) {
    if (!connected_) return;
    Backend().OnEvent(apiKey_, eventName);
}

SecondAnalyticsSdk::Instance& SecondAnalyticsSdk::GetInstance(const std::string& apiKey) {
    auto& slot = S().instances[apiKey];
    if (!slot) slot = std::make_unique<Instance>(apiKey);
    return *slot;
}

void SecondAnalyticsSdk::Install(std::unique_ptr<SecondAnalyticsBackend> backend) { S().backend = std::move(backend); }

void SecondAnalyticsSdk::ResetForTests() {
    auto& s = S();
    s.backend.reset();
    s.instances.clear();
}

}  // namespace platform
