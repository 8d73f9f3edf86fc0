#pragma once
#include <string>

namespace aak {

// Appends `text` as a JSON string in quotes: quote, backslash and control characters escaped
// (the stringer also escapes '/', as its output form has it).
void appendQuoted(std::string& out, const std::string& text, bool escapeSlash);

}  // namespace aak
