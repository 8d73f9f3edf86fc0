#pragma once
#include <cstdint>

namespace aak {

// What the player sees of the count-down: the tip texts, the label (only once the login
// notice was answered) and the forced-end notice.
class AntiAddictionPlatform {
public:
    static constexpr int SHOW_COUNT_TIME_POP = 100105;
    static constexpr int DISMISS_COUNT_TIME_POP = 100106;
    static constexpr int CHANGE_COUNT_TIME_POP = 100107;
    static constexpr int DISMISS_COUNT_TIME_POP_SIMPLE = 100108;
    static constexpr int SHOW_DENY_POPUP = 100109;

    static inline bool inGameplay = false;

    static void showCountTimePop(int32_t seconds);
    static void updateCountDownTips(int32_t seconds);
    static void showDenyPopup();
    static void dismissCountTimePop();
    static void dismissCountTimePopSimple();
    static void SetLoginComplete(bool complete) { inGameplay = complete; }

    static void ResetForTests() { inGameplay = false; }
};

}  // namespace aak
