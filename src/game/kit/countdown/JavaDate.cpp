/*
 * Converts between the engine's clock, Unix times and time points, so that the count-down can
 * calculate in whole milliseconds.
 */
#include "game/kit/countdown/JavaDate.h"

#include <cmath>

#include "engine/core/Time.h"

namespace aak {

int64_t JavaDate::GetSystemCurrentTimeMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Now().time_since_epoch()).count();
}

int64_t JavaDate::GetJavaTimeStampMilliSeconds(DateTime dateTime) {
    std::chrono::duration<double, std::milli> ms = dateTime.time_since_epoch();
    return static_cast<int64_t>(std::llround(ms.count()));
}

JavaDate::DateTime JavaDate::FromUnixTimestamp(int64_t seconds) { return DateTime(std::chrono::seconds(seconds)); }

JavaDate::DateTime JavaDate::FromUnixTimestampMilliSeconds(int64_t milliseconds) {
    // The integer division drops the part below a second: 1999 ms becomes the instant at 1 s.
    return FromUnixTimestamp(milliseconds / 1000);
}

}  // namespace aak
