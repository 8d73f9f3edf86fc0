#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 alphabet with padding.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Strict decoding; white space is ignored. None for anything that is not Base64.
    [[nodiscard]] static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
