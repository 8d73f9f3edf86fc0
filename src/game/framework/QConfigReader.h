/*
 * Turns configuration text into a T and falls back to a default-constructed T when the text can't
 * be read, so callers need no error path of their own.
 */
#pragma once
#include <exception>
#include <string>

#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "game/framework/FrameworkUtils.h"

// Reads a tracker configuration text the way both trackers do.
class QConfigReader {
public:
    template <typename T>
    static T Read(const std::string& json) {
        // Only presence is tested, not order or balance: "}{" passes here and is left to the
        // parser.
        if (json.find('{') == std::string::npos || json.find('}') == std::string::npos) {
            engine::Log::Info("Load QConfigFile... failed");
            return T{};
        }
        try {
            auto read = FrameworkUtils::JsonDeserialize<T>(json);
            engine::Log::Info("Load QConfigFile... ok");
            return read ? *read : T{};
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("QConfigFile is not readable JSON: ") + e.what());
            engine::Log::Info("Load QConfigFile... failed");
            return T{};
        }
    }
};
