#pragma once
#include <memory>

#include "game/framework/ScriptableZDADConfig.h"
#include "game/framework/SingletonMono.h"
#include "game/framework/ZendriksAdTemplate.h"

// Picks the ad plug-in of each format (the Android plug-in or the stub, by the configuration
// asset) and keeps the chosen plug-ins as components on its own object.
class ZendriksAdMgr : public SingletonMono<ZendriksAdMgr> {
public:
    engine::Ref<ZendriksAdTemplate> bannerAdTemplateTemplate;
    engine::Ref<ZendriksAdTemplate> instAdTemplateTemplate;
    engine::Ref<ZendriksAdTemplate> rewardAdTemplate;
    bool isInit = false;

    void Init();
    // The choice is made again on every call.
    ZendriksAdTemplate* GetBannerPlugin();
    ZendriksAdTemplate* GetInstPlugin();
    ZendriksAdTemplate* GetRewardPlugin();

    static ScriptableZDADConfig* GetConfig();
    static void ResetForTests();

private:
    ZendriksAdTemplate* Choose(E_AndroidAdPlatform ScriptableZDADConfig::*field);

    static inline std::unique_ptr<ScriptableZDADConfig> mScriptableZDADConfig;
};
