#pragma once
#include <cstdint>
#include <memory>

#include "game/kit/countdown/JavaDate.h"
#include "game/kit/countdown/Timer.h"

namespace aak {

// The play window of a limited minor: from 20:00 to 21:00 local time on the server's date.
// Counts the time played on the system clock (a clock set back gives no time back, one set
// forward counts as played), ticks once a second of real time, and ends play at 21:00.
class CountTimeService {
public:
    enum class e_TimerStatus { Stop = 0, Start = 1, Paused = 2 };

    static inline int32_t childStartHour = 20;
    static inline int32_t childPlayHours = 1;
    static inline std::shared_ptr<Timer> timer;
    static inline e_TimerStatus timerStatus = e_TimerStatus::Stop;
    static inline int64_t timeTicks = 0;
    static inline int64_t lastTicks = 0;
    static inline int64_t timeLeftMilliseconds = 0;
    static inline bool countPop10m = false;
    static inline bool countPop1m = false;

    // `srvTime` in Unix seconds.
    static void start(int64_t srvTime);
    static void stop();
    static void onPause();
    static void onResume();
    static void startTimer() { initTimer(); }
    static void endTimer();
    static void initTimer();
    static JavaDate::DateTime readUnixTimestamp(int64_t seconds) { return JavaDate::FromUnixTimestamp(seconds); }

    static void ResetForTests();

private:
    static void tick(float elapsed);
    static int32_t secondsLeft();
    static void bringTicksUpToDate();
};

}  // namespace aak
