#include "game/kit/utils/TimeUtil.h"

#include <ctime>

#include "engine/core/Time.h"

namespace aak {

int32_t TimeUtil::today() {
    std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_mon + 1) * 100 + local.tm_wday;
}

}  // namespace aak
