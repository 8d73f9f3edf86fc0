/*
 * Moves one optional string between a JSON object and a configuration member, on behalf of the
 * configurations' from_json and to_json.
 */
#pragma once
#include <optional>
#include <stdexcept>
#include <string>

// Optional text members of the tracker configurations: missing or null reads as none.
class QConfigText {
public:
    template <typename BasicJson>
    static void Read(const BasicJson& j, const char* name, std::optional<std::string>& out) {
        if (!j.is_object()) throw std::invalid_argument("the configuration is not an object");
        auto it = j.find(name);
        // `out` stays untouched here, so a freshly made configuration keeps its none.
        if (it == j.end() || it->is_null()) return;
        // Throws when the value is not text, such as the number 5.
        out = it->template get<std::string>();
    }
    template <typename BasicJson>
    static void Write(BasicJson& j, const char* name, const std::optional<std::string>& value) {
        if (value) j[name] = *value;
        else j[name] = nullptr;
    }
};
