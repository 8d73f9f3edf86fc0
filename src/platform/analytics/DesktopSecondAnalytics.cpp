#include "platform/analytics/DesktopSecondAnalytics.h"

#include "platform/analytics/JsonLinesLog.h"

namespace platform {

void DesktopSecondAnalytics::Connect(const std::string& apiKey) {
    JsonLinesLog::Append(kLogFile, {{"call", "connect"}, {"apiKey", apiKey}});
}

void DesktopSecondAnalytics::OnEvent(const std::string& apiKey, const std::string& eventName) {
    JsonLinesLog::Append(kLogFile, {{"call", "event"}, {"apiKey", apiKey}, {"eventName", eventName}});
}

}  // namespace platform
