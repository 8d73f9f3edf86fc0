/*
 * Feeds the first analytics SDK from the packaged configuration. Init loads the configuration,
 * starts the SDK and then registers the user; it does so once, and only on an Android device.
 * Elsewhere mConfig stays empty, which GetChannelID uses to tell whether a configuration was
 * loaded.
 */
#include "game/framework/ZendriksTrackerTD.h"

#include "game/framework/FrameworkPlatform.h"
#include "game/framework/ZDCoreUtils.h"
#include "platform/analytics/TDAnalyticsSdk.h"

using platform::TDAnalyticsSdk;

void ZendriksTrackerTD::Init() {
    if (m_bInitialized || FrameworkPlatform::IsEditor() || !FrameworkPlatform::IsAndroid()) return;
    m_bInitialized = true;
    mConfig.emplace();
    mConfig->Config = QTDConfig::Load(ZDCoreUtils::ReadTextFileFromAssets("TDConf.json"));
    // The SDK is started before RecordUser, which already calls into it. Fields absent from the
    // configuration are passed as empty text.
    TDAnalyticsSdk::Init(mConfig->Config.AnalyticsAppID.value_or(""), mConfig->Config.AnalyticsChannelID.value_or(""), "");
    RecordUser();
    RecordServer(mConfig->Config.AnalyticsChannelID.value_or(""));
}

// The fixed channel is for a tracker without a loaded configuration; a loaded one that lacks the
// channel gives empty text instead.
std::string ZendriksTrackerTD::GetChannelID() {
    if (!mConfig) return "nabrio8";
    return mConfig->Config.AnalyticsChannelID.value_or("");
}

// The identifier is "android" followed by the device value, so "1a2b" gives "android1a2b".
void ZendriksTrackerTD::RecordUser() {
    userId = "android" + ZDCoreUtils::GetDeviceCRC();
    auto profile = platform::TDProfile::CreateProfile(userId, platform::TDProfileType::Anonymous);
    TDAnalyticsSdk::OnRegister(userId, profile, "");
}

// Video results differ from the others in form: a failed video sends ad_video_show_fail = 1, while
// a failed interstitial sends ad_inst_show_success = 0. An unlisted type returns before anything
// is sent.
void ZendriksTrackerTD::OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
    engine::Json params = engine::Json::object();
    switch (adType) {
        case ADAnalyticsType::VIDEO:
            params["ad_type"] = "video";
            // A failed video is counted under its own name, as 1.
            params[isSuccess ? "ad_video_show_success" : "ad_video_show_fail"] = 1;
            break;
        case ADAnalyticsType::INST:
            params["ad_type"] = "inst";
            params["ad_inst_show_success"] = isSuccess ? 1 : 0;
            break;
        case ADAnalyticsType::BANNER:
            params["ad_type"] = "banner";
            params["ad_banner_show_success"] = isSuccess ? 1 : 0;
            break;
        default: return;
    }
    TDAnalyticsSdk::OnEvent("adevent", params);
}

void ZendriksTrackerTD::OnRecordEvent(const std::string& EventName) { TDAnalyticsSdk::OnEvent(EventName); }
