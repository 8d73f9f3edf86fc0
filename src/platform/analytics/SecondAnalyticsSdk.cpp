/*
 * Keeps one instance per API key in a shared map and passes its calls, with the key, to the
 * backend in the slot. The connected flag belongs to the instance, so connecting one key does not
 * let events through for another.
 */
#include "platform/analytics/SecondAnalyticsSdk.h"

#include <map>

#include "engine/core/Engine.h"
#include "platform/analytics/DesktopSecondAnalytics.h"
#include "platform/support/HookOnce.h"

namespace platform {
namespace {

std::map<std::string, std::unique_ptr<SecondAnalyticsSdk::Instance>>& Instances() {
    HookOnce([] { engine::Engine::AddResetHook([] { SecondAnalyticsSdk::ResetForTests(); }); });
    static std::map<std::string, std::unique_ptr<SecondAnalyticsSdk::Instance>> instances;
    return instances;
}

}  // namespace

void SecondAnalyticsSdk::Instance::Connect() {
    connected_ = true;
    Slot::Get().Connect(apiKey_);
}

void SecondAnalyticsSdk::Instance::SendEvent(const std::string& eventName) {
    if (!connected_) return;
    Slot::Get().OnEvent(apiKey_, eventName);
}

SecondAnalyticsSdk::Instance& SecondAnalyticsSdk::GetInstance(const std::string& apiKey) {
    // A new key first gets a null entry, which the next line fills. The returned reference holds
    // until ResetForTests clears the map.
    auto& slot = Instances()[apiKey];
    if (!slot) slot = std::make_unique<Instance>(apiKey);
    return *slot;
}

void SecondAnalyticsSdk::ResetForTests() {
    Slot::Reset();
    Instances().clear();
}

}  // namespace platform
