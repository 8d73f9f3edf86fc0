/*
 * Gives the game static entry points and forwards them to the core, the user store and the
 * count-down. init() sets up the lifecycle object and the core once, after which the pause and
 * resume reports from that object reach CountTimeService. Engine resets run ResetForTests(), which
 * clears the kit's shared state.
 */
#include "game/kit/core/AntiAddictionKit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/kit/CommonConfig.h"
#include "game/kit/core/AAKLifecycle.h"
#include "game/kit/core/AntiAddictionCore.h"
#include "game/kit/countdown/AntiAddictionPlatform.h"
#include "game/kit/countdown/CountTimeService.h"
#include "game/kit/countdown/Timer.h"
#include "game/kit/dialogs/AAKRoot.h"
#include "game/kit/dialogs/LimitTipDialog.h"
#include "game/kit/realname/RealNameDialog.h"
#include "game/kit/services/UserService.h"
#include "game/kit/utils/SharedPreferences.h"

namespace aak {

void AntiAddictionKit::HookReset() {
    // Stays true across resets, so the hook is added only once per process.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddResetHook([] { AntiAddictionKit::ResetForTests(); });
}

void AntiAddictionKit::init(const std::string& bundleId, IAntiAddictionCallback* protectCallBack) {
    HookReset();
    CommonConfig::bundleId = bundleId;
    // A missing callback is only logged; set-up goes on, and quit requests then have no receiver.
    if (!protectCallBack) engine::Log::Warning("[AntiAddictionKit]AntiAddictionKit init fail, protectCallBack null");
    if (isinitialized) return;
    engine::GameObject* go = engine::GameObject::Create("AAKLifecycle");
    go->AddComponent<AAKLifecycle>();
    AntiAddictionCore::getInstance().init(protectCallBack);
    // Set last, so that an exception from the region query leaves it false and a later init()
    // tries again.
    isinitialized = true;
}

void AntiAddictionKit::login(std::shared_ptr<ISrvLoginListener> loginListener) {
    AntiAddictionCore::getInstance().login(std::move(loginListener));
}

void AntiAddictionKit::DeleteData() { UserService::clearLocalUsers(); }

const std::optional<UserData>& AntiAddictionKit::getCurrentUser() { return AntiAddictionCore::getInstance().getCurrentUser(); }

void AntiAddictionKit::setForeign(bool isForeign) { AntiAddictionCore::getInstance().setForeign(isForeign); }

void AntiAddictionKit::onPause() {
    // Lifecycle reports can arrive before set-up has finished; they are ignored until then.
    if (isinitialized) CountTimeService::onPause();
}

void AntiAddictionKit::onResume() {
    if (isinitialized) CountTimeService::onResume();
}

void AntiAddictionKit::ResetForTests() {
    isinitialized = false;
    AntiAddictionCore::ResetForTests();
    CommonConfig::ResetForTests();
    CountTimeService::ResetForTests();
    AntiAddictionPlatform::ResetForTests();
    Timer::ResetForTests();
    AAKRoot::ResetForTests();
    LimitTipDialog::ResetForTests();
    RealNameDialog::ResetForTests();
    SharedPreferences::ResetForTests();
}

}  // namespace aak
