#pragma once
#include <optional>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/framework/QConfigText.h"

// The first tracker's configuration, "TDConf.json".
class QTDConfig {
public:
    struct QConfigFile {
        std::optional<std::string> AnalyticsAppID;
        std::optional<std::string> AnalyticsChannelID;
    };
    QConfigFile Config;

    // A text holding both braces is read as JSON; anything else, or JSON that cannot be read,
    // gives an empty configuration.
    static QConfigFile Load(const std::string& json);
    void ReadConfig(const std::string& json) { Config = Load(json); }
};

template <typename BasicJson>
void from_json(const BasicJson& j, QTDConfig::QConfigFile& t) {
    QConfigText::Read(j, "AnalyticsAppID", t.AnalyticsAppID);
    QConfigText::Read(j, "AnalyticsChannelID", t.AnalyticsChannelID);
}
template <typename BasicJson>
void to_json(BasicJson& j, const QTDConfig::QConfigFile& t) {
    QConfigText::Write(j, "AnalyticsAppID", t.AnalyticsAppID);
    QConfigText::Write(j, "AnalyticsChannelID", t.AnalyticsChannelID);
}
