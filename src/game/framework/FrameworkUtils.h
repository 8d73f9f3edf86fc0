#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Base64.h"
#include "engine/core/JsonUtility.h"

// The framework's JSON helpers.
class FrameworkUtils {
public:
    template <typename T>
    static std::string JsonSerialize(const T& inputClass, bool isIntend) {
        engine::Json j = inputClass;
        return isIntend ? j.dump(2) : j.dump();
    }

    // Reads `json` (without leading or trailing U+FEFF) as a T; none when it holds JSON null.
    // Reading errors are thrown to the caller.
    template <typename T>
    static std::optional<T> JsonDeserialize(std::string_view json) {
        engine::Json j = engine::Json::parse(StripBom(json));
        if (j.is_null()) return std::nullopt;
        return j.get<T>();
    }

    // Base64 of the compact JSON; empty text on any error.
    template <typename T>
    static std::string JsonSerializeWithBase64(const T& inputClass) {
        try {
            return engine::Base64::Encode(JsonSerialize(inputClass, false));
        } catch (const std::exception&) {
            return {};
        }
    }
    // None on any error.
    template <typename T>
    static std::optional<T> JsonDeserializeWithBase64(std::string_view b) {
        try {
            auto bytes = engine::Base64::Decode(StripBom(b));
            if (!bytes) return std::nullopt;
            return JsonDeserialize<T>(*bytes);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // A player id kept in the engine preference "player-uuid", made once: a random GUID as 32
    // lower-case hexadecimal digits after a prefix naming the platform.
    static std::string GetRandomUserId();

    // Drops leading and trailing U+FEFF characters.
    static std::string_view StripBom(std::string_view text);
};
