#pragma once
#include <cstdint>
#include <string>

namespace aak {

// The kit's time helpers.
class TimeUtil {
public:
    // The current local month (1 to 12) times 100 plus the day of the week (Sunday 0 to Saturday 6).
    static int32_t today();
    // The text without one leading "0".
    static std::string dripZero(const std::string& text);
    // "HH:mm" as seconds since midnight (hours and minutes each without one leading "0");
    // an empty text gives 0, text that is not a clock gives 0 and a log line.
    static int32_t getTimeByClock(const std::string& clock);
};

}  // namespace aak
