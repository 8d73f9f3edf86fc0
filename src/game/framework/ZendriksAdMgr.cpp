/*
 * Decides for each ad format whether the Android plug-in or the stub serves it, and starts the
 * chosen ones. The getters hand Choose their own field of the shared configuration and store its
 * answer; Init starts the stored plug-ins and chooses those still unset. Formats with the same
 * choice share one component on the manager's object, so that component's Init can run up to three
 * times and must bear it.
 */
#include "game/framework/ZendriksAdMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/FrameworkPlatform.h"
#include "game/framework/ZendriksAdPCStub.h"
#include "game/framework/ZendriksZDADSDKAndroid.h"

namespace {
const bool kHooked = [] {
    engine::Engine::AddResetHook([] { ZendriksAdMgr::ResetForTests(); });
    return true;
}();

template <typename T>
ZendriksAdTemplate* FindOrAdd(engine::GameObject* go) {
    // Reusing the component keeps its state, such as the Android plug-in's initialised flag, when
    // a getter chooses again.
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
}
}  // namespace

void ZendriksAdMgr::Init() {
    if (isInit) return;
    isInit = true;
    gameObject()->name = "ZendriksAdMgr";
    (bannerAdTemplateTemplate ? bannerAdTemplateTemplate.get() : GetBannerPlugin())->Init();
    (instAdTemplateTemplate ? instAdTemplateTemplate.get() : GetInstPlugin())->Init();
    (rewardAdTemplate ? rewardAdTemplate.get() : GetRewardPlugin())->Init();
}

// The stub is the fallback: it serves the editor, where the configuration is not even loaded, a
// missing configuration, and every field value other than ZDADSDK.
ZendriksAdTemplate* ZendriksAdMgr::Choose(E_AndroidAdPlatform ScriptableZDADConfig::*field) {
    bool android = false;
    if (!FrameworkPlatform::IsEditor()) {
        if (ScriptableZDADConfig* config = GetConfig()) android = config->*field == E_AndroidAdPlatform::ZDADSDK;
        else engine::Log::Warning("Ad config ScriptableZDADConfig not found");
    }
    return android ? FindOrAdd<ZendriksZDADSDKAndroid>(gameObject()) : FindOrAdd<ZendriksAdPCStub>(gameObject());
}

ZendriksAdTemplate* ZendriksAdMgr::GetBannerPlugin() {
    ZendriksAdTemplate* plugin = Choose(&ScriptableZDADConfig::AndroidBannerPlatform);
    bannerAdTemplateTemplate = plugin;
    return plugin;
}

ZendriksAdTemplate* ZendriksAdMgr::GetInstPlugin() {
    ZendriksAdTemplate* plugin = Choose(&ScriptableZDADConfig::AndroidInstPlatform);
    instAdTemplateTemplate = plugin;
    return plugin;
}

ZendriksAdTemplate* ZendriksAdMgr::GetRewardPlugin() {
    ZendriksAdTemplate* plugin = Choose(&ScriptableZDADConfig::AndroidVideoPlatform);
    rewardAdTemplate = plugin;
    return plugin;
}

// A failed load is not remembered, so the next call tries again. After a success,
// LoadConfigureJson has run once and the same object is returned until ResetForTests; the manager
// keeps ownership.
ScriptableZDADConfig* ZendriksAdMgr::GetConfig() {
    if (!mScriptableZDADConfig) {
        mScriptableZDADConfig = ScriptableZDADConfig::Load();
        if (mScriptableZDADConfig) mScriptableZDADConfig->LoadConfigureJson();
    }
    return mScriptableZDADConfig.get();
}

void ZendriksAdMgr::ResetForTests() {
    (void)kHooked;
    mScriptableZDADConfig.reset();
}
