#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
void Append(std::string& out, char32_t cp);
std::string Encode(const std::vector<char32_t>& cps);
// Length in UTF-16 code units (characters as the text widgets count them).
size_t Utf16Length(std::string_view text);
// Removes the last code point; answers false when the text is empty.
bool PopBack(std::string& text);
// Wide characters (CJK, kana, full-width forms) allow a line break on either side.
bool IsWide(char32_t cp);

}  // namespace engine::utf8
