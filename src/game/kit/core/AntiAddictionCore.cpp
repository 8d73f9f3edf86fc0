/*
 * Decides how a player gets into the game and holds the account in currentUser. login() answers
 * foreign players and stored adults at once, sends players without a usable stored account to the
 * real-name dialog, and asks the server about stored minors. The reply arrives in
 * onLoginResponse(), which stores the account and server time, shows the login notice and starts
 * the count-down. Retry notices and finished registrations lead back into login() with the same
 * listener, so it hears nothing until an attempt succeeds. init() has to run first, because
 * logout() does nothing before it.
 */
#include "game/kit/core/AntiAddictionCore.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/kit/CommonConfig.h"
#include "game/kit/core/RegionDection.h"
#include "game/kit/countdown/AntiAddictionPlatform.h"
#include "game/kit/countdown/CountTimeService.h"
#include "game/kit/countdown/JavaDate.h"
#include "game/kit/dialogs/AAKRoot.h"
#include "game/kit/dialogs/LimitTipDialog.OnLimitDialogListener.h"
#include "game/kit/dialogs/LimitTipDialog.h"
#include "game/kit/services/HttpService.h"
#include "game/kit/services/SrvLoginListener.h"
#include "game/kit/services/SrvMessageListener.h"
#include "game/kit/services/UserService.h"

namespace aak {
namespace {

using Dialog = LimitTipDialog;

// Goes along with the login request and passes received texts to CommonConfig, from which the
// dialogs here take their wording.
std::shared_ptr<ISrvMessageListener> TextUpdates() {
    return std::make_shared<SrvMessageListener>(
        [](const std::map<std::string, std::string>& texts) { CommonConfig::getInstance().updateFromMaps(&texts); });
}

bool IsHexToken(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace

AntiAddictionCore& AntiAddictionCore::getInstance() {
    if (!SingletonHolder::INSTANCE) {
        // Hooked before the instance exists, so an engine reset also drops a core that was reached
        // without AntiAddictionKit::init().
        AntiAddictionKit::HookReset();
        SingletonHolder::INSTANCE = std::make_unique<AntiAddictionCore>();
    }
    return *SingletonHolder::INSTANCE;
}

void AntiAddictionCore::ResetForTests() { SingletonHolder::INSTANCE.reset(); }

std::string AntiAddictionCore::foreignToken() {
    auto value = engine::Settings::Get().Find("aak.foreignToken");
    if (!value) return kDefaultForeignToken;
    if (IsHexToken(*value)) return *value;
    engine::Log::Error("[AntiAddictionKit]the setting aak.foreignToken is not 32 hexadecimal digits; the built-in token is used");
    return kDefaultForeignToken;
}

void AntiAddictionCore::hideProgressLayer() { AAKRoot::GetInstance()->showProgressLayer(false); }

void AntiAddictionCore::init(AntiAddictionKit::IAntiAddictionCallback* callback) {
    engine::Log::Info("[AntiAddictionKit]AntiAddictionCore initialized");
    protectCallBack = callback;
    inited = true;
    // This only ever switches the foreign mode on; a region of "CN" leaves isForeign as it was.
    // The region query can throw, and by then the callback and inited are already set.
    if (!isChineseUser()) setForeign(true);
}

bool AntiAddictionCore::isChineseUser() {
    auto platform = engine::Settings::Get().platform;
    // The editors count as inside the region without a query, because the query goes through an
    // Android Java class.
    if (platform == engine::RuntimePlatform::WindowsEditor || platform == engine::RuntimePlatform::OSXEditor) return true;
    return RegionDection::GetCurrentLocale() == "CN";
}

void AntiAddictionCore::setForeign(bool flag) {
    isForeign = flag;
    // Foreign players have no play window, so a running count-down ends here. Switching the mode
    // off does not start it again.
    if (flag) CountTimeService::stop();
}

void AntiAddictionCore::login(std::shared_ptr<ISrvLoginListener> listener) {
    // Read before logout() below, which can make the outgoing user's token the current one; this
    // attempt works with the token from before that write.
    const std::string token = UserService::getLastestToken();
    Dialog::forceClose();
    AntiAddictionPlatform::dismissCountTimePopSimple();
    CountTimeService::stop();
    if (currentUser) logout();

    // The answer is built locally, with no server request: the listener gets the configured token,
    // the adult type and 18. currentUser stays empty and nothing is saved.
    if (isForeign) {
        engine::Log::Warning("AnitiAddictionCore:海外用户跳过登录流程");
        hideProgressLayer();
        if (listener) listener->onResponse(LoginResponseData(foreignToken(), true, AntiAddictionKit::USER_TYPE_ADULT, 18, 0));
        return;
    }
    if (!UserService::validateToken(token)) {
        firstRegister(listener);
        return;
    }
    std::optional<UserData> lastUser = UserService::getUserData(token);
    // A token without a stored record, a record whose own token fails validation, and account type
    // 0 all count as not registered.
    if (!lastUser || !UserService::validateToken(lastUser->token) || lastUser->accountType == 0) {
        firstRegister(listener);
        return;
    }
    // Only a stored type above 3 gets here. It is written back as 4 and answered without asking
    // the server, so the listener is told before login() returns.
    if (lastUser->accountType > AntiAddictionKit::USER_TYPE_YOUNG) {
        hideProgressLayer();
        resetUserInfo(lastUser->token, AntiAddictionKit::USER_TYPE_ADULT, lastUser->age);
        CountTimeService::stop();
        if (listener) listener->onResponse(LoginResponseData(lastUser->token, true, AntiAddictionKit::USER_TYPE_ADULT, 18, 0));
        AAKRoot::ByeBye();
        return;
    }
    AAKRoot::GetInstance()->showProgressLayer(true);
    // Copied because the reply handler runs after lastUser has gone out of scope. The handlers
    // also call getInstance() when they run instead of holding this, so they reach whichever
    // instance exists then.
    const std::string sent = lastUser->token;
    HttpService::postHttpLogin(
        sent, CommonConfig::bundleId,
        std::make_shared<SrvLoginListener>(
            [sent, listener](const LoginResponseData& reply) { getInstance().onLoginResponse(sent, reply, listener); },
            [listener](const std::string&) { getInstance().onLoginFail(listener); }),
        TextUpdates());
}

void AntiAddictionCore::onLoginResponse(const std::string& token, const std::optional<LoginResponseData>& reply,
                                        std::shared_ptr<ISrvLoginListener> listener) {
    hideProgressLayer();
    if (!reply || !reply->isok) {
        engine::Log::Warning("AnitiAddictionCore:不能验证实名信息");
        // The limit is on unusable types in a row, so a refused or failed request starts the count
        // again.
        invalidTypeAnswers_ = 0;
        showRetryNotice("无法验证实名信息", listener);
        return;
    }
    engine::Log::Warning("AnitiAddictionCore:尝试登陆");
    resetUserInfo(token, reply->accountType, reply->age);
    // Has to come before startCountDown(), which takes the start of the play window's count from
    // this time.
    syncServerTime(reply->srvTime);
    saveUserInfo();
    // resetUserInfo() leaves currentUser empty when setUser() rejects the type. With a type of 7
    // sent back each time, the first and second answers call login() again, and the third brings
    // the counter to 3 and shows the retry notice instead. Nothing is saved on the way, since
    // saveUserInfo() returns without a user.
    if (!currentUser) {
        // An account type the kit does not know: ask again, but not for ever.
        if (++invalidTypeAnswers_ >= kMaxInvalidTypeAnswers) {
            invalidTypeAnswers_ = 0;
            engine::Log::Warning("AnitiAddictionCore:不能验证实名信息");
            showRetryNotice("无法验证实名信息", listener);
            return;
        }
        login(listener);
        return;
    }
    invalidTypeAnswers_ = 0;
    UserService::setCurrentToken(token);
    Dialog::forceClose();
    // The notice comes before the count-down on purpose of order: outside the play window
    // startCountDown() ends in showDenyPopup(), which closes this notice and shows the deny notice
    // in its place. The other way round, the login notice would come up last.
    showLoginMessage(reply->accountType, reply->age, reply->restrictType);
    startCountDown(reply->restrictType);
    if (listener)
        listener->onResponse(*reply);
    else
        engine::Log::Warning("[AntiAddictionKit]login answered without a listener to tell");
}

void AntiAddictionCore::onLoginFail(std::shared_ptr<ISrvLoginListener> listener) {
    hideProgressLayer();
    invalidTypeAnswers_ = 0;
    showRetryNotice("无法连接至账户服务器", listener);
}

// The first handler starts login() again with the same listener, the second asks the game to quit.
// The listener is captured by value, which keeps it alive while the notice is open.
void AntiAddictionCore::showRetryNotice(const std::string& text, std::shared_ptr<ISrvLoginListener> listener) {
    Dialog::showLimitTipDialog(Dialog::e_DialogType::LOGIN_RETRY, AntiAddictionKit::USER_RESTRICT_TYPE_DENY, "温馨提示", text,
                               std::make_shared<Dialog::OnLimitDialogListener>([listener] { getInstance().login(listener); },
                                                                               [] { getInstance().handleExit(); }));
}

void AntiAddictionCore::firstRegister(std::shared_ptr<ISrvLoginListener> listener) {
    hideProgressLayer();
    // login() has usually logged the user out already; this covers direct calls.
    if (currentUser) logout();
    engine::Log::Warning("AnitiAddictionCore:注册实名认证");
    Dialog::forceClose();
    const CommonConfig& texts = CommonConfig::getInstance();
    Dialog::showLimitTipDialog(Dialog::e_DialogType::REAL_NAME_REGISTER, AntiAddictionKit::USER_RESTRICT_TYPE_DENY,
                               texts.mentionTitle2, texts.unidentifyMessage,
                               std::make_shared<Dialog::OnLimitDialogListener>(
                                   [listener] {
                                       AntiAddictionCore& core = getInstance();
                                       // The account found here must have been set while the
                                       // dialog was open, as firstRegister() started without one.
                                       // Its token and record are stored before login() runs,
                                       // because login() reads the token first and then looks the
                                       // record up by it.
                                       if (core.currentUser && UserService::validateToken(core.currentUser->token)) {
                                           UserService::setCurrentToken(core.currentUser->token);
                                           core.saveUserInfo();
                                       } else {
                                           engine::Log::Warning("[AntiAddictionKit]registration left no usable account");
                                       }
                                       // Runs in both cases. If the token is still not valid,
                                       // login() comes straight back to firstRegister() and the
                                       // dialog opens again.
                                       core.login(listener);
                                   },
                                   [] { getInstance().handleExit(); }));
}

// Adults see no notice. Type 0 gets the registration text whatever the restriction; types 1 to 3
// get the deny text for restriction 1 and the combined reminder otherwise. Both answers set
// inGameplay, and until then updateCountDownTips() passes on 0 instead of the seconds left.
void AntiAddictionCore::showLoginMessage(int32_t accountType, int32_t /*age*/, int32_t restrictType) {
    if (accountType > AntiAddictionKit::USER_TYPE_YOUNG) return;
    const CommonConfig& texts = CommonConfig::getInstance();
    Dialog::e_DialogType type = Dialog::e_DialogType::TIME_LIMIT;
    std::string text;
    if (accountType <= 0) {
        type = Dialog::e_DialogType::REAL_NAME_REGISTER;
        text = texts.unidentifyMessage;
    } else if (restrictType == AntiAddictionKit::USER_RESTRICT_TYPE_DENY) {
        text = texts.denyLoginMessage;
    } else {
        text = texts.mentionMessage + texts.strictLoginMessage;
    }
    Dialog::showLimitTipDialog(type, restrictType, texts.mentionTitle2, text,
                               std::make_shared<Dialog::OnLimitDialogListener>([] { AntiAddictionPlatform::inGameplay = true; },
                                                                               [] { AntiAddictionPlatform::inGameplay = true; }));
}

// Needs both restriction 2 and an account type of at most 3: type 2 with restriction 2 starts the
// count, type 4 with restriction 2 does not.
void AntiAddictionCore::startCountDown(int32_t restrictType) {
    if (restrictType == AntiAddictionKit::USER_RESTRICT_TYPE_LIMIT && currentUser &&
        currentUser->accountType <= AntiAddictionKit::USER_TYPE_YOUNG)
        CountTimeService::start(getServerTime());
}

void AntiAddictionCore::syncServerTime(int64_t srvTime) {
    // In whole seconds. Zero or a negative value from the server is replaced by the device clock,
    // 1700000000999 ms becoming 1700000000.
    m_SrvTime = srvTime > 0 ? srvTime : JavaDate::GetSystemCurrentTimeMillis() / 1000;
}

// Returns the time of the last sync, which does not advance by itself; the clock is read only when
// no time has been stored yet.
int64_t AntiAddictionCore::getServerTime() {
    if (m_SrvTime <= 0) m_SrvTime = JavaDate::GetSystemCurrentTimeMillis() / 1000;
    return m_SrvTime;
}

// Accepts types 0 to 4 with a valid token. Without a current user it loads the stored record or
// makes a new one; with one, only the type changes. Rejected input clears currentUser, and
// onLoginResponse() relies on that to notice an unknown type.
void AntiAddictionCore::setUser(const std::string& token, int32_t type) {
    if (UserService::validateToken(token) && type >= 0 && type <= AntiAddictionKit::USER_TYPE_ADULT) {
        if (!currentUser) {
            std::optional<UserData> stored = UserService::getUserData(token);
            currentUser = stored ? *stored : UserData(token);
        }
        currentUser->accountType = type;
        return;
    }
    engine::Log::Warning("AntiAddictionKit用户类型非法");
    currentUser.reset();
}

void AntiAddictionCore::resetUserInfo(const std::string& token, int32_t accountType, int32_t age) {
    // With a current user the values are written unchecked. Without one, setUser() checks them and
    // may leave no user, and the save below then does nothing.
    if (currentUser) {
        currentUser->token = token;
        currentUser->accountType = accountType;
        currentUser->age = age;
    } else {
        setUser(token, accountType);
    }
    saveUserInfo();
}

void AntiAddictionCore::saveUserInfo() {
    if (!currentUser) return;
    UserService::setCurrentToken(currentUser->token);
    UserService::saveUser(&*currentUser);
}

void AntiAddictionCore::logout() {
    // Before init() this returns at once, so currentUser survives the call.
    if (!inited) return;
    CountTimeService::stop();
    // In foreign mode the account is dropped without being saved.
    if (!isForeign && currentUser) {
        UserService::setCurrentToken(currentUser->token);
        UserService::saveUser(&*currentUser);
    }
    currentUser.reset();
}

// Does nothing without a callback; the game itself has to end the process.
void AntiAddictionCore::handleExit() {
    if (protectCallBack) protectCallBack->onQuitGameProcess();
}

std::string AntiAddictionCore::getBundleID() const { return CommonConfig::bundleId; }

void AntiAddictionCore::handleMessage(int type, const std::string& msg) {
    // Only code 500 is passed on to the game; other codes are dropped silently.
    if (type == AntiAddictionKit::CALLBACK_CODE_LOGIN_SUCCESS && protectCallBack)
        protectCallBack->onAntiAddictionResult(AntiAddictionKit::CALLBACK_CODE_LOGIN_SUCCESS, msg);
}

}  // namespace aak
