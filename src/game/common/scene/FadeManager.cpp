/*
 * Covers the screen before a scene change and uncovers it afterwards. LoadScene records the target
 * and starts the fade to black; FixedUpdate advances it step by step and asks for the scene once
 * the cover is complete. Start then begins the fade from black, except when Main::isStart is set.
 * The interval lives in Main, so the uncovering can read the length set for the covering. isFading
 * stays set from the request to the end of a fade from black, and LoadScene ignores requests while
 * it is set.
 */
#include "game/common/scene/FadeManager.h"


#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/common/state/Main.h"
#include "engine/core/World.h"
#include "game/framework/GameAdManager.h"

namespace {

// The cover is fully opaque from about 0.71 of a fade on, so the pot stays visible until the
// last part of the fade from black.
constexpr float kCoverBoost = 1.4f;

// NaN is the only value unequal to itself, so it gives 0 instead of slipping through both
// comparisons.
float Clamp01(float v) { return v == v ? (v < 0 ? 0.0f : (v > 1 ? 1.0f : v)) : 0.0f; }

}  // namespace

FadeManager* FadeManager::Instance() {
    // A kept manager that is being destroyed is passed over, and the search runs again.
    if (FadeManager* kept = instance.get(); kept && !kept->IsDestroying()) return kept;
    instance = engine::FindObjectOfType<FadeManager>();
    if (!instance) engine::Log::Error("FadeManageris nothing");
    return instance.get();
}

std::string FadeManager::SceneName(Constants::SCENE scene) {
    switch (scene) {
        case Constants::SCENE::Game: return "Game";
        case Constants::SCENE::MAP: return "Select";
        case Constants::SCENE::STORY: return "Story";
        case Constants::SCENE::TITLE: return "Title";
        case Constants::SCENE::END: return "Ending";
        case Constants::SCENE::CHALLENGE: return "Challenge";
        case Constants::SCENE::CHALLENGE_Game: return "Game";
        case Constants::SCENE::TEST1: return "Test";
        default: return "Title";
    }
}

void FadeManager::LoadScene(Constants::SCENE scene, float setBlackOutTime, bool isAd) {
    if (isFading) return;
    // The developers' test scene exists in development builds only.
    if (scene == Constants::SCENE::TEST1 && !engine::SceneManager::HasScene(SceneName(scene))) {
        engine::Log::Warning("FadeManager: the scene \"" + SceneName(scene) + "\" is not in this build; not loaded");
        return;
    }
    isStartAd = isAd;
    // -1 stands for the default length; 0 is a real value and covers the screen at the first step.
    CommonLoadScene(scene, setBlackOutTime == -1 ? Main::BlackoutTime : setBlackOutTime);
}

void FadeManager::CommonLoadScene(Constants::SCENE scene, float blackOutTime) {
    if (soundM) soundM->BGMFadeOut(1);
    // Both battle scenes load "Game", so the mode has to be set here for the scene to tell them
    // apart.
    if (scene == Constants::SCENE::Game) Main::SetNormalBattle();
    if (scene == Constants::SCENE::CHALLENGE_Game) Main::SetChallengeBattle();
    NextSceneChange(SceneName(scene), blackOutTime);
}

void FadeManager::NextSceneChange(const std::string& sceneName, float blackOutTime) {
    isFading = true;
    isFadeIn = true;
    sceneChangeName = sceneName;
    Main::sceneChangeInterval = blackOutTime;
    sceneChangeTime = 0;
    SetAlpha(0);
    HideLoadScreen();
    if (isStartAd) RequestInterstitial();
}

void FadeManager::RequestInterstitial() { GameAdManager::Instance()->ShowInterstitial(); }

void FadeManager::Start() {
    // Taken before the first SetAlpha below, which rebuilds the colours from these and changes
    // only the opacity.
    if (blackBG) spriteColor = blackBG->color;
    if (blackLongerTopBG) longerColor = blackLongerTopBG->color;
    isFadeIn = false;
    if (Main::isStart) {
        Main::EndIsStart();
        SetAlpha(0);
    } else {
        isFading = true;
        isFadeOut = true;
        SetAlpha(1);
    }
    HideLoadScreen();
}

float FadeManager::FadeRatio() const {
    float interval = Main::sceneChangeInterval;
    // An interval of 0 counts as finished, which also avoids dividing by it.
    return interval > 0 ? Clamp01(sceneChangeTime / interval) : 1.0f;
}

void FadeManager::FixedUpdate() {
    float interval = Main::sceneChangeInterval;
    if (isFadeIn) {
        if (sceneChangeTime <= interval) {
            SetAlpha(FadeRatio());
            sceneChangeTime += engine::Time::deltaTime;
            return;
        }
        // The load takes effect at the end of the frame; until then further steps must not
        // ask for it (or for the interstitial) again.
        isFadeIn = false;
        SetAlpha(1);
        if (isStartAd) RequestInterstitial();
        // Nothing to collect here: objects free their memory as they end.
        engine::SceneManager::LoadScene(sceneChangeName);
    } else if (isFadeOut) {
        if (sceneChangeTime <= interval) {
            SetAlpha(1 - FadeRatio());
            sceneChangeTime += engine::Time::deltaTime;
            return;
        }
        isFading = false;
        HideLoadScreen();
        isFadeOut = false;
        SetAlpha(0);
    }
}

void FadeManager::SetAlpha(float alpha) {
    // Halfway through a fade 0.5 * 1.4 gives 0.7; at 0.8 the product 1.12 is cut to 1.
    float a = Clamp01(alpha * kCoverBoost);
    if (blackBG) blackBG->color = engine::Color(spriteColor.r, spriteColor.g, spriteColor.b, a);
    // The bottom bar takes the top bar's remembered colour.
    for (auto* bar : {blackLongerTopBG.get(), blackLongerBottomBG.get()})
        if (bar) bar->color = engine::Color(longerColor.r, longerColor.g, longerColor.b, a);
    if (pot) pot->opacity = a;
    if (potfire) potfire->opacity = a;
}

void FadeManager::HideLoadScreen() {
    if (loadScreen) loadScreen->SetActive(false);
}

// Forgets the kept manager, so the next Instance call searches afresh.
void FadeManager::ResetForTests() { instance.reset(); }
