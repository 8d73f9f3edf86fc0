/*
 * Stores the arguments of each call by value, in one list per kind of call, so a test can compare
 * what was sent. Order holds only within a list: an Init followed by an event leaves one entry in
 * each, with nothing to tell which came first.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/analytics/TDAnalyticsBackend.h"

namespace platform {

// Recording fake of the first analytics SDK: keeps every call, before Init too.
class FakeTDAnalytics : public TDAnalyticsBackend {
public:
    struct InitCall {
        std::string appId, channelId, custom;
    };
    struct RegisterCall {
        std::string profileId;
        TDProfile profile;
        std::string invitationCode;
    };
    struct EventCall {
        std::string eventId;
        engine::Json params;
    };
    // These lists only grow, so a test that counts from zero needs a new fake or must clear them
    // itself.
    std::vector<InitCall> inits;
    std::vector<RegisterCall> registers;
    std::vector<EventCall> events;

    void Init(const std::string& appId, const std::string& channelId, const std::string& custom) override {
        inits.push_back({appId, channelId, custom});
    }
    void OnRegister(const std::string& profileId, const TDProfile& profile, const std::string& invitationCode) override {
        registers.push_back({profileId, profile, invitationCode});
    }
    void OnEvent(const std::string& eventId, const engine::Json& params) override { events.push_back({eventId, params}); }
};

}  // namespace platform
