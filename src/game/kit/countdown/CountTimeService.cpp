/*
 * Measures a minor's remaining play time and ends play when it runs out. start() works out the
 * time left from the server time; tick() then adds elapsed device time to timeTicks and triggers
 * the tips and the deny notice through AntiAddictionPlatform. A pause drops the timer and a resume
 * makes a new one. The state is static, so there is one count-down for the whole process.
 */
#include "game/kit/countdown/CountTimeService.h"

#include <cmath>
#include <ctime>
#include <exception>

#include "engine/core/Log.h"
#include "game/kit/countdown/AntiAddictionPlatform.h"

namespace aak {
namespace {

// `day` at hh:00:00 local time, in Unix seconds.
int64_t LocalHourOf(const std::tm& day, int hour) {
    std::tm t = day;
    t.tm_hour = hour;
    t.tm_min = 0;
    t.tm_sec = 0;
    // Lets mktime work out whether daylight saving time applies at that hour instead of reusing
    // the flag from another hour of the day.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

}  // namespace

void CountTimeService::start(int64_t srvTime) {
    const int64_t srvMs = JavaDate::GetJavaTimeStampMilliSeconds(readUnixTimestamp(srvTime));
    // The window lies on the server time's local date.
    std::time_t t = static_cast<std::time_t>(srvTime);
    std::tm day{};
    localtime_r(&t, &day);
    const int64_t openMs = LocalHourOf(day, childStartHour) * 1000;
    const int64_t closeMs = LocalHourOf(day, childStartHour + childPlayHours) * 1000;
    // Both ends belong to the window, and the added 1 keeps 21:00:00 inside it. 20:30:00 gives
    // 1800001 ms, 21:00:00 gives 1 ms, and 21:00:01 gives 0, which is refused below.
    timeLeftMilliseconds = (srvMs < openMs || srvMs > closeMs) ? 0 : closeMs - srvMs + 1;
    if (timeLeftMilliseconds < 1) {
        AntiAddictionPlatform::dismissCountTimePop();
        AntiAddictionPlatform::showDenyPopup();
        stop();
        return;
    }
    timeTicks = 0;
    // From here only differences of the device clock count, so a device clock that disagrees with
    // the server does not shift the window.
    lastTicks = JavaDate::GetSystemCurrentTimeMillis();
    initTimer();
}

int32_t CountTimeService::secondsLeft() {
    float seconds = static_cast<float>(timeLeftMilliseconds - timeTicks) / 1000.0f;
    // Rounds to the nearest second, so 3600001 ms reads as 3600.
    return static_cast<int32_t>(std::nearbyint(seconds));
}

void CountTimeService::bringTicksUpToDate() {
    const int64_t now = JavaDate::GetSystemCurrentTimeMillis();
    // A clock set back counts nothing; the next difference starts from the new reading.
    if (now > lastTicks) timeTicks += now - lastTicks;
    lastTicks = now;
}

void CountTimeService::initTimer() {
    // Cleared so that the tips can appear again after a resume.
    countPop10m = false;
    countPop1m = false;
    if (!timer) timer = Timer::Register(7200, [] {}, [](float elapsed) { tick(elapsed); }, 1, true, true);
    timerStatus = e_TimerStatus::Start;
    AntiAddictionPlatform::showCountTimePop(secondsLeft());
    bringTicksUpToDate();
}

void CountTimeService::tick(float) {
    // This tick works with the time counted up to the previous one; the newest stretch is added at
    // the end.
    const int32_t seconds = secondsLeft();
    if (timeTicks >= timeLeftMilliseconds) {
        countPop10m = false;
        countPop1m = false;
        AntiAddictionPlatform::updateCountDownTips(0);
        AntiAddictionPlatform::dismissCountTimePop();
        AntiAddictionPlatform::showDenyPopup();
        stop();
        return;
    }
    const int64_t left = timeLeftMilliseconds - timeTicks;
    // With 1800001 ms at the start, the ten-minute tip comes once timeTicks reaches 1200001 and
    // the one-minute tip at 1740001. The flags show each tip once, while the label is updated on
    // every tick.
    if (left <= 60000) {
        if (!countPop1m) {
            engine::Log::Info("CountTimeService : 还剩 " + std::to_string(seconds) + "秒");
            AntiAddictionPlatform::showCountTimePop(seconds);
            countPop1m = true;
        }
        AntiAddictionPlatform::updateCountDownTips(seconds);
    } else if (left <= 600000) {
        if (!countPop10m) {
            engine::Log::Info("CountTimeService : 还剩 " + std::to_string(seconds) + "秒");
            countPop10m = true;
            AntiAddictionPlatform::showCountTimePop(seconds);
        }
        AntiAddictionPlatform::updateCountDownTips(seconds);
    }
    bringTicksUpToDate();
}

void CountTimeService::onPause() {
    if (timerStatus != e_TimerStatus::Start) return;
    // Marks where the absence begins; onResume() adds the time from here on.
    lastTicks = JavaDate::GetSystemCurrentTimeMillis();
    timerStatus = e_TimerStatus::Paused;
    endTimer();
}

void CountTimeService::onResume() {
    if (timerStatus != e_TimerStatus::Paused) return;
    bringTicksUpToDate();  // the time away counts as played
    timerStatus = e_TimerStatus::Start;
    // If the time ran out while away, the tip is dismissed here and the next tick ends play:
    // 120000 ms left and 180000 ms away gives -60 s.
    initTimer();
}

void CountTimeService::endTimer() {
    if (!timer) return;
    try {
        timer->Cancel();
        // Reached only if Cancel() did not throw; otherwise the timer is kept and the error
        // logged.
        timer.reset();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("CountTimeService: endTimer ") + e.what());
    }
}

void CountTimeService::stop() {
    endTimer();
    // In this state onPause() and onResume() do nothing, so a stopped count cannot be revived by
    // them.
    timerStatus = e_TimerStatus::Stop;
    timeTicks = 0;
    countPop10m = false;
    countPop1m = false;
}

void CountTimeService::ResetForTests() {
    timer.reset();
    timerStatus = e_TimerStatus::Stop;
    timeTicks = lastTicks = timeLeftMilliseconds = 0;
    countPop10m = countPop1m = false;
    childStartHour = 20;
    childPlayHours = 1;
}

}  // namespace aak
