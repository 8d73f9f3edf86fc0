/*
 * Turns the comma-separated text columns of a status row into number lists. SetPattern splits the
 * attack timings and the x and y offsets with Appends::Split, then ParseNumber trims and converts
 * each part. It stops at the first bad part, so after a failure the lists may be partly filled.
 */
#include "game/common/tables/Status.h"

#include <charconv>

#include "game/common/util/Appends.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    // std::from_chars doesn't accept a leading plus, so one is removed: " +5 " becomes "5".
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole part must be used up, so "12a" fails, and so does "1.5" for an int.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool Status::SetPattern(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const auto parts = Appends::Split(AtkPattern, ",");
    // Done before the name test, so a nameless row still gets one zero per part. In a named row an
    // empty AtkPattern fails, as it splits into one empty part.
    AtkPatterns.assign(parts.size(), 0);
    HitEffectPoss.clear();
    if (Name.empty()) {
        // Still one offset, so the hit effect always has a position to use.
        HitEffectPoss.emplace_back(0.0f, 0.0f);
        return true;
    }
    for (size_t i = 0; i < parts.size(); ++i)
        if (!ParseNumber(parts[i], AtkPatterns[i])) return fail("has an AtkPattern part \"" + parts[i] + "\" that is not a whole number");

    const auto xs = Appends::Split(HitEffectX, ",");
    const auto ys = Appends::Split(HitEffectY, ",");
    HitEffectPoss.assign(xs.size(), engine::Vector2{});
    // Split gives at least one part here, so an empty HitEffectX leaves a single zero offset.
    if (xs.front().empty()) return true;
    // Extra y parts are ignored.
    if (ys.size() < xs.size()) return fail("has fewer HitEffectY parts than HitEffectX parts");
    for (size_t i = 0; i < xs.size(); ++i) {
        float x = 0, y = 0;
        if (!ParseNumber(xs[i], x) || !ParseNumber(ys[i], y))
            return fail("has a hit-effect offset \"" + xs[i] + "\", \"" + ys[i] + "\" that is not a number");
        HitEffectPoss[i] = {x, y};
    }
    return true;
}
