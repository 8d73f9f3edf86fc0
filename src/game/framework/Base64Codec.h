#pragma once
#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (with padding), as the framework's files and backups use it.
class Base64Codec {
public:
    static std::string Encode(std::string_view bytes);
    // None for text that is not Base64; white space is ignored.
    static std::optional<std::string> Decode(std::string_view text);
};
