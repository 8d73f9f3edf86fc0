#pragma once
#include <optional>
#include <string>

namespace aak {

class TextUtils {
public:
    // True for a missing or empty text.
    static bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
};

}  // namespace aak
