/*
 * Expands numbered placeholders in a single left-to-right pass, so braces inside an inserted
 * argument are not expanded again.
 */
#include "game/collections/SR.h"

namespace com::plumeo::zendriks {

std::string SR::Format(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t close = text.find('}', i + 1);
            // Needs at least one character between the braces and allows at most nine, so n cannot
            // overflow.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 10) {
                size_t n = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<size_t>(text[k] - '0');
                }
                if (digits && n < arguments.size()) {
                    result += *(arguments.begin() + n);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Anything not replaced is copied one character at a time: "{0}{1}" with the single
        // argument "a" gives "a{1}".
        result += text[i++];
    }
    return result;
}

}  // namespace com::plumeo::zendriks
