#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/kit/core/AntiAddictionKit.h"
#include "game/kit/entity/LoginResponseData.h"
#include "game/kit/entity/UserData.h"
#include "game/kit/services/ISrvLoginListener.h"

namespace aak {

// The kit's login and registration flow and the account logged in. One instance.
// Settings:
//   "aak.foreignToken"  the token handed to players outside the region (32 hexadecimal digits;
//                       anything else is logged and kDefaultForeignToken used)
class AntiAddictionCore {
public:
    static constexpr const char* kDefaultForeignToken = "5d41402abc4b2a76b9719d911017c592";
    // Answers in a row with an unusable account type before the login gives up with a notice.
    static constexpr int kMaxInvalidTypeAnswers = 3;

    static AntiAddictionCore& getInstance();

    std::optional<UserData> currentUser;
    AntiAddictionKit::IAntiAddictionCallback* protectCallBack = nullptr;
    bool inited = false;
    bool isForeign = false;
    int64_t m_SrvTime = 0;

    void init(AntiAddictionKit::IAntiAddictionCallback* callback);
    void login(std::shared_ptr<ISrvLoginListener> listener);
    void firstRegister(std::shared_ptr<ISrvLoginListener> listener);
    void logout();
    void setUser(const std::string& token, int32_t type);
    void resetUserInfo(const std::string& token, int32_t accountType, int32_t age);
    void saveUserInfo();
    const std::optional<UserData>& getCurrentUser() const { return currentUser; }
    void setForeign(bool flag);
    static bool isChineseUser();
    void syncServerTime(int64_t srvTime);
    int64_t getServerTime();
    void startCountDown(int32_t restrictType);
    void showLoginMessage(int32_t accountType, int32_t age, int32_t restrictType);
    void handleExit();
    void setAntiAddictionCallback(AntiAddictionKit::IAntiAddictionCallback* callback) { protectCallBack = callback; }
    std::string getBundleID() const;
    void handleMessage(int type, const std::string& msg);

    // The token for players outside the region, from the setting.
    static std::string foreignToken();

    static void ResetForTests();

private:
    void onLoginResponse(const std::string& token, const std::optional<LoginResponseData>& reply,
                         std::shared_ptr<ISrvLoginListener> listener);
    void onLoginFail(std::shared_ptr<ISrvLoginListener> listener);
    void showRetryNotice(const std::string& text, std::shared_ptr<ISrvLoginListener> listener);
    static void hideProgressLayer();

    int invalidTypeAnswers_ = 0;

    class SingletonHolder {
    public:
        static inline std::unique_ptr<AntiAddictionCore> INSTANCE;
    };
};

}  // namespace aak
