#pragma once
#include <chrono>
#include <cstdint>

namespace aak {

// Unix-epoch conversions on the engine's system clock.
class JavaDate {
public:
    using DateTime = std::chrono::system_clock::time_point;  // a UTC instant

    // Whole milliseconds since 1970-01-01 00:00:00 UTC.
    static int64_t GetSystemCurrentTimeMillis();
    // Milliseconds since the epoch, rounded to the nearest.
    static int64_t GetJavaTimeStampMilliSeconds(DateTime dateTime);
    static DateTime FromUnixTimestamp(int64_t seconds);
    static DateTime FromUnixTimestampMilliSeconds(int64_t milliseconds);
};

}  // namespace aak
