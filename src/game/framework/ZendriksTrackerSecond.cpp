/*
 * Reads the key from a configuration resource, connects the second analytics SDK with it and sends
 * events by name. Init must come before the first event, because it replaces the initial key that
 * OnRecordEvent would otherwise use.
 */
#include "game/framework/ZendriksTrackerSecond.h"

#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "game/framework/QSecondConfig.h"
#include "game/framework/ZDAppState.h"
#include "platform/analytics/SecondAnalyticsSdk.h"

using platform::SecondAnalyticsSdk;

void ZendriksTrackerSecond::Init() {
    std::string resource = engine::Settings::Get().Value("analytics.secondConfigResource", kDefaultConfigResource);
    // A missing resource is parsed as empty text, and a missing key becomes an empty one; neither
    // stops Init here.
    auto text = engine::Resources::LoadText(resource);
    auto config = QSecondConfig::Load(text.value_or(""));
    api_key = config.AnalyticsApiKey.value_or("");
    ZDAppState::Instance()->BindEvent_OnGameIsFocused(&ZendriksTrackerSecond::OnGameRefocused, "ZendriksTrackerSecond");
    SecondAnalyticsSdk::GetInstance(api_key).Connect();
}

void ZendriksTrackerSecond::OnRecordEvent(const std::string& EventName) {
    auto& sdk = SecondAnalyticsSdk::GetInstance(api_key);
    // Connects before each event as well, so sending does not rely on the connection made in Init.
    sdk.Connect();
    sdk.SendEvent(EventName);
}
