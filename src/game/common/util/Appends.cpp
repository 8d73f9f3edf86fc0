/*
 * Splits text for the three Split overloads, which all hand their separators to SplitAt.
 * Separators are matched as whole strings and left out of the parts.
 */
#include "game/common/util/Appends.h"

namespace {

// Splits at the earliest of `separators` each time; an empty separator never matches.
std::vector<std::string> SplitAt(const std::string& text, const std::vector<std::string>& separators,
                                 bool removeEmpty) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t best = std::string::npos;
        size_t bestLen = 0;
        for (const auto& sep : separators) {
            if (sep.empty()) continue;
            size_t at = text.find(sep, start);
            // npos is the largest size_t, so a separator that isn't found never wins. The strict
            // comparison lets the one listed first win when two match at the same place.
            if (at < best) {
                best = at;
                bestLen = sep.size();
            }
        }
        std::string part = text.substr(start, best == std::string::npos ? std::string::npos : best - start);
        // Empty parts are kept unless removal is asked for: "a,,b" gives "a", "" and "b".
        if (!(removeEmpty && part.empty())) parts.push_back(std::move(part));
        // Tested after the push, so the text behind the last separator is kept: "a," gives "a" and
        // "", and an empty text gives one empty part.
        if (best == std::string::npos) break;
        start = best + bestLen;
    }
    return parts;
}

}  // namespace

std::vector<std::string> Appends::Split(const std::string& text, const std::string& separator) {
    return SplitAt(text, {separator}, false);
}

std::vector<std::string> Appends::Split(const std::string& text, const std::string& separator, SplitOptions options) {
    return SplitAt(text, {separator}, options == SplitOptions::RemoveEmptyEntries);
}

std::vector<std::string> Appends::Split(const std::string& text, const std::vector<std::string>& separators) {
    return SplitAt(text, separators, false);
}
