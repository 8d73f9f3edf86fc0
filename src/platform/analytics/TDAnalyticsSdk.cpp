/*
 * Forwards each call to the backend the slot holds at that moment and keeps no state here, so what
 * happens before Init is the backend's choice: the desktop one drops events, the recording fake
 * keeps them.
 */
#include "platform/analytics/TDAnalyticsSdk.h"

#include "platform/analytics/DesktopTDAnalytics.h"

namespace platform {

void TDAnalyticsSdk::Init(const std::string& appId, const std::string& channelId, const std::string& custom) {
    Slot::Get().Init(appId, channelId, custom);
}

void TDAnalyticsSdk::OnRegister(const std::string& profileId, const TDProfile& profile, const std::string& invitationCode) {
    Slot::Get().OnRegister(profileId, profile, invitationCode);
}

void TDAnalyticsSdk::OnEvent(const std::string& eventId, const engine::Json& params) { Slot::Get().OnEvent(eventId, params); }

void TDAnalyticsSdk::ResetForTests() { Slot::Reset(); }

}  // namespace platform
