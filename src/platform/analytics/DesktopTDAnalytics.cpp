/*
 * Turns the three analytics calls into JSON records, each tagged by its "call" value and handed to
 * JsonLinesLog, which adds the time and writes the line. Init has to come first, because it raises
 * the flag that the other two test before they write.
 */
#include "platform/analytics/DesktopTDAnalytics.h"

#include "platform/analytics/JsonLinesLog.h"

namespace platform {

// The flag goes up whatever the arguments hold, so empty ids still let events through, and a
// repeated Init just logs another record.
void DesktopTDAnalytics::Init(const std::string& appId, const std::string& channelId, const std::string& custom) {
    initialized_ = true;
    JsonLinesLog::Append(kLogFile, {{"call", "init"}, {"appId", appId}, {"channelId", channelId}, {"custom", custom}});
}

void DesktopTDAnalytics::OnRegister(const std::string& profileId, const TDProfile& profile,
                                    const std::string& invitationCode) {
    if (!initialized_) return;
    JsonLinesLog::Append(kLogFile, {{"call", "register"},
                                    {"profileId", profileId},
                                    {"name", profile.name},
                                    {"type", profile.type == TDProfileType::Anonymous ? "anonymous" : "registered"},
                                    {"invitationCode", invitationCode}});
}

void DesktopTDAnalytics::OnEvent(const std::string& eventId, const engine::Json& params) {
    if (!initialized_) return;
    JsonLinesLog::Append(kLogFile, {{"call", "event"}, {"eventId", eventId}, {"params", params}});
}

}  // namespace platform
