#pragma once
#include <optional>
#include <string>

namespace aak {

class TextUtils {
public:
    // True for a missing or empty text.
    static bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
    // A null pointer is a missing text, never a string built from it.
    static bool isEmpty(const char* text) { return !text || *text == '\0'; }
};

}  // namespace aak
