/*
 * Runs the start-up sequence from a single surviving component: framework systems, preferences,
 * app state and ads in Awake, then fcm after a delay. Control reaches TryRateStars either directly
 * from fcm or through a successful login, so a failed kit start or a failed login leaves this
 * start uncounted. The cached instance and the start count are static, shared by all copies and
 * cleared by the engine reset hook. Returns to the foreground arrive separately, through the event
 * bound in Awake.
 */
#include "game/startup/NabrioRec.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/framework/FrameworkPlatform.h"
#include "game/framework/GameAdManager.h"
#include "game/framework/GameConsts.h"
#include "game/framework/XPlayerPrefs.h"
#include "game/framework/ZDAppState.h"
#include "game/framework/ZDCoreUtils.h"
#include "game/framework/ZendriksAppRate.h"
#include "game/framework/ZendriksSystem.h"
#include "game/kit/services/SrvLoginListener.h"

namespace {

// The initializer runs once during static initialization, so the reset hook is registered without
// any call from outside.
const bool kHooked = [] {
    engine::Engine::AddResetHook([] { NabrioRec::ResetForTests(); });
    return true;
}();

}  // namespace

NabrioRec* NabrioRec::Instance() {
    (void)kHooked;
    NabrioRec* rec = _rec.get();
    // An instance already being destroyed counts as absent, which lets a replacement in the scene
    // take over.
    if (rec && !rec->IsDestroying()) return rec;
    rec = engine::FindObjectOfType<NabrioRec>();
    _rec = rec;
    if (!rec) engine::Log::Error("NabrioRecis nothing");
    return rec;
}

void NabrioRec::ResetForTests() {
    _rec.reset();
    app_start_times = 0;
}

void NabrioRec::Awake() {
    // A duplicate must leave before the initialization below, otherwise the framework would be set
    // up and the refocus event bound a second time.
    if (Instance() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    ZendriksSystem::InitAllSystem();
    XPlayerPrefs::Init();
    ZendriksAppRate::Init();
    ZDAppState* appState = ZDAppState::Instance();
    appState->Initialize();
    // The bound event can outlive this component, so the callback goes through a reference it can
    // test.
    engine::Ref<NabrioRec> self(this);
    appState->BindEvent_OnGameIsFocused(
        [self] {
            if (self) self->OnGameRefocused();
        },
        "NabrioRec->OnGameRefocused");
    GameAdManager::Instance()->Init();
    Invoke([this] { fcm(); }, 6);
    engine::Log::SetEnabled(LogON);
}

void NabrioRec::fcm() {
    if (!ZDCoreUtils::GetGameConf().EnableFcm) {
        StartCoroutine(TryRateStars());
        return;
    }
    // A failing region plug-in leaves the kit off; the game goes on without login or rating.
    try {
        aak::AntiAddictionKit::init(GameConsts::BUNDLE_ID(), this);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("NabrioRec: the anti-addiction kit cannot start: ") + e.what());
        // Returning here skips Login, the only other way from this branch to the rating routine.
        return;
    }
    Login();
}

void NabrioRec::Login() {
    engine::Ref<NabrioRec> self(this);
    auto failed = [](const std::string&) { engine::Log::Warning("登陆失败"); };
    aak::AntiAddictionKit::login(std::make_shared<aak::SrvLoginListener>(
        [self](const aak::LoginResponseData&) {
            if (self) self->StartCoroutine(self->TryRateStars());
        },
        failed));
}

engine::Routine NabrioRec::TryRateStars() {
    if (engine::Settings::Get().internetReachability == engine::NetworkReachability::NotReachable) co_return;
    co_await engine::WaitForSeconds(2);
    // With 5 stored, this start becomes the sixth and the prompt shows; with 100 stored, 101 is
    // cut back to 100, so the count never returns to the prompting values.
    int old = XPlayerPrefs::GetInt(kStartTimesKey, 0);
    app_start_times = old + 1;
    if (old == 5 || old == 6) ZendriksAppRate::ShowRateApp();
    if (app_start_times > kMaxStartTimes) app_start_times = kMaxStartTimes;
    XPlayerPrefs::SetInt(kStartTimesKey, app_start_times);
    XPlayerPrefs::Save();
    engine::Log::Info("app start times" + std::to_string(app_start_times));
}

void NabrioRec::onAntiAddictionResult(int, const std::string&) {}

void NabrioRec::onQuitGameProcess() {
    // The kit ends a minor's play here: when the plug-in cannot quit, the engine quits instead
    // so the game never keeps running behind the kit's back.
    try {
        ZDCoreUtils::ExecApplicationQuit();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("NabrioRec: the quit plug-in failed, quitting through the engine: ") + e.what());
        engine::Application::Quit();
    }
}

void NabrioRec::OnGameRefocused() {
    ++count;
    // The first return only raises the count to 1; the flag is set from the second on, and never
    // in the editor.
    if (count >= 2 && !FrameworkPlatform::IsEditor()) isShownAd = true;
}

void NabrioRec::ShowBanner() { GameAdManager::Instance()->ShowBanner(); }

void NabrioRec::DeleteAllRealName() { aak::AntiAddictionKit::DeleteData(); }

void NabrioRec::DebugLogStart() {
    if (engine::Settings::Get().isDevelopmentBuild || FrameworkPlatform::IsEditor()) LogON = true;
}
