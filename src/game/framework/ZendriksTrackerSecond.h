#pragma once
#include <string>

#include "game/framework/ZendriksTrackerTemplate.h"

// The second analytics tracker: connects the second SDK with the key of its built-in
// configuration resource and sends named events; it ignores advertising events.
class ZendriksTrackerSecond : public ZendriksTrackerTemplate {
public:
    // The resource's name is a setting ("analytics.secondConfigResource").
    static constexpr const char* kDefaultConfigResource = "AndroidConfig/ZDSecondConf";

    std::string api_key = "<api key>";

    void Init() override;
    std::string GetChannelID() override { return "googleplay"; }
    void OnRecordEvent(const std::string& EventName) override;

private:
    static void OnGameRefocused() {}
};
