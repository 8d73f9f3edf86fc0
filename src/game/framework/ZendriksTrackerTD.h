#pragma once
#include <optional>
#include <string>

#include "game/framework/QTDConfig.h"
#include "game/framework/ZendriksTrackerTemplate.h"

// The first analytics tracker, configured from "TDConf.json" in the application package; on
// Android it records an anonymous user named after the device and the advertising events.
class ZendriksTrackerTD : public ZendriksTrackerTemplate {
public:
    bool m_bInitialized = false;
    std::optional<QTDConfig> mConfig;
    std::string userId = "0";

    void Init() override;
    std::string GetChannelID() override;
    void RecordUser() override;
    void RecordServer(const std::string&) override {}
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override;
    void OnRecordEvent(const std::string& EventName) override;
};
