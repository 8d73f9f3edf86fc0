/*
 * Turns the local date into a small number and clock text into seconds, with number parsing that
 * reports bad text instead of throwing.
 */
#include "game/kit/utils/TimeUtil.h"

#include <charconv>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace aak {
namespace {

// True only if the number uses up the whole text, so "12a" and values too large for int32_t fail.
bool ReadWhole(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int32_t TimeUtil::today() {
    std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_mon + 1) * 100 + local.tm_wday;
}

std::string TimeUtil::dripZero(const std::string& text) {
    return text.rfind('0', 0) == 0 ? text.substr(1) : text;
}

// For "08:30" the hours are the two characters before the colon, "8" after dripZero, so the result
// is 8 * 3600 + 30 * 60 = 30600.
int32_t TimeUtil::getTimeByClock(const std::string& clock) {
    if (clock.empty()) return 0;
    size_t colon = clock.find(':');
    int32_t hours = 0, minutes = 0;
    if (colon == std::string::npos || colon < 2 || !ReadWhole(dripZero(clock.substr(colon - 2, 2)), hours) ||
        !ReadWhole(dripZero(clock.substr(colon + 1)), minutes)) {
        engine::Log::Error("TimeUtil: getTimeByClock cannot read the clock text");
        return 0;
    }
    return hours * 3600 + minutes * 60;
}

}  // namespace aak
