#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace aak {

// Text encodings the kit needs: UTF-8 and UTF-16 conversions and Base64.
class KitText {
public:
    // Appends the UTF-8 form of a code point (not a surrogate, at most U+10FFFF).
    static void AppendUtf8(std::string& out, char32_t codePoint);
    static bool IsValidUtf8(std::string_view text);
    // UTF-8 to UTF-16 code units; none when the text is not valid UTF-8.
    static std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
    // UTF-16 code units to UTF-8; none when a surrogate is unpaired.
    static std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

    // Standard alphabet with padding.
    static std::string Base64Encode(std::string_view bytes);
    // Strict decoding of the standard alphabet with padding; white space is ignored.
    // None for anything else.
    static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace aak
