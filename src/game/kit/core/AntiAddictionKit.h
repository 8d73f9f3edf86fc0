#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/kit/entity/UserData.h"
#include "game/kit/services/ISrvLoginListener.h"

namespace aak {

// The kit's entry points for the game: initialise once with the application identifier and
// the game's callback, then log the player in.
class AntiAddictionKit {
public:
    // Implemented by the game; the kit calls onQuitGameProcess whenever the player must leave.
    class IAntiAddictionCallback {
    public:
        virtual ~IAntiAddictionCallback() = default;
        virtual void onAntiAddictionResult(int resultCode, const std::string& msg) = 0;
        virtual void onQuitGameProcess() = 0;
    };

    static constexpr int USER_TYPE_UNKNOWN = 0;
    static constexpr int USER_TYPE_CHILD = 1;
    static constexpr int USER_TYPE_TEEN = 2;
    static constexpr int USER_TYPE_YOUNG = 3;
    static constexpr int USER_TYPE_ADULT = 4;

    static constexpr int USER_RESTRICT_TYPE_NO_LIMIT = 0;
    static constexpr int USER_RESTRICT_TYPE_DENY = 1;
    static constexpr int USER_RESTRICT_TYPE_LIMIT = 2;

    static constexpr const char* DEBUG_LOG_TAG = "AntiAddictionKit";
    static constexpr int CALLBACK_CODE_LOGIN_SUCCESS = 500;
    static constexpr int CALLBACK_CODE_SWITCH_ACCOUNT = 1000;
    static constexpr int CALLBACK_CODE_TIME_LIMIT = 1030;
    static constexpr int CALLBACK_CODE_USER_TYPE_CHANGED = 1500;
    static constexpr int CALLBACK_CODE_AAK_WINDOW_SHOWN = 2000;
    static constexpr int CALLBACK_CODE_AAK_WINDOW_DISMISS = 2500;

    static inline bool isinitialized = false;

    // Every call stores `bundleId`; the first one also makes the lifecycle object and sets the
    // core up. A failing region query reaches the caller and leaves the kit not initialised.
    // The callback must outlive the kit (the start-up component lives for the whole run).
    static void init(const std::string& bundleId, IAntiAddictionCallback* protectCallBack);
    static void login(std::shared_ptr<ISrvLoginListener> loginListener);
    static void DeleteData();
    static const std::optional<UserData>& getCurrentUser();
    static void setForeign(bool isForeign);
    static void onPause();
    static void onResume();

    // Forgets every static of the kit (core, texts, count-down, timers, dialogs, preference
    // file in memory). Tests only; also run by every engine reset.
    static void ResetForTests();
    // Makes sure the engine's reset forgets the kit's statics too.
    static void HookReset();
};

}  // namespace aak
