/*
 * Keeps a parsed configuration beside the two free functions that map it to and from JSON; they
 * are found by argument-dependent lookup, so they must stay in the namespace of QSecondConfig.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/framework/QConfigText.h"

// The second tracker's configuration, a built-in text resource.
class QSecondConfig {
public:
    struct QConfigFile {
        std::optional<std::string> AnalyticsApiKey;
    };
    QConfigFile Config;

    // As QTDConfig::Load.
    static QConfigFile Load(const std::string& json);
    // Replaces Config as a whole: unreadable text clears an earlier key.
    void ReadConfig(const std::string& json) { Config = Load(json); }
};

template <typename BasicJson>
void from_json(const BasicJson& j, QSecondConfig::QConfigFile& t) {
    QConfigText::Read(j, "AnalyticsApiKey", t.AnalyticsApiKey);
}
template <typename BasicJson>
void to_json(BasicJson& j, const QSecondConfig::QConfigFile& t) {
    QConfigText::Write(j, "AnalyticsApiKey", t.AnalyticsApiKey);
}
