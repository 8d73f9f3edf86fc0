#pragma once
#include <cstdint>

namespace aak {

// The kit's time helpers.
class TimeUtil {
public:
    // The current local month (1 to 12) times 100 plus the day of the week (Sunday 0 to Saturday 6).
    static int32_t today();
};

}  // namespace aak
