#include "platform/analytics/DesktopSecondAnalytics.h"

#include "platform/analytics/JsonLinesLog.h"

namespace platform {
namespace {

// The key is a credential: the log shows only enough of it to tell keys apart.
std::string Masked(const std::string& key) {
    if (key.empty()) return "";
    return key.substr(0, key.size() > 8 ? 2 : 0) + "***(" + std::to_string(key.size()) + ")";
}

}  // namespace

void DesktopSecondAnalytics::Connect(const std::string& apiKey) {
    JsonLinesLog::Append(kLogFile, {{"call", "connect"}, {"apiKey", Masked(apiKey)}});
}

void DesktopSecondAnalytics::OnEvent(const std::string& apiKey, const std::string& eventName) {
    JsonLinesLog::Append(kLogFile, {{"call", "event"}, {"apiKey", Masked(apiKey)}, {"eventName", eventName}});
}

}  // namespace platform
