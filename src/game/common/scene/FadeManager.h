#pragma once
#include <string>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"

// Changes scenes behind a black cover: the music fades out, the cover fades in over the fade
// time, an interstitial may be asked for, and the target scene loads; the new scene's
// FadeManager fades the cover out over the same time. Requests made while a fade runs are
// ignored.
class FadeManager : public engine::Component {
public:
    bool isFading = false;
    engine::Color spriteColor = engine::Color::black();
    engine::Color longerColor = engine::Color::black();
    engine::Ref<engine::SpriteRenderer> blackBG;
    engine::Ref<engine::SpriteRenderer> blackLongerTopBG;
    engine::Ref<engine::SpriteRenderer> blackLongerBottomBG;
    engine::Ref<engine::SpriteAnimationPlayer> pot;
    engine::Ref<engine::SpriteAnimationPlayer> potfire;
    engine::Ref<engine::GameObject> loadScreen;
    engine::Ref<SoundMain> soundM;
    bool isStartAd = false;
    bool isFadeIn = false;
    bool isFadeOut = false;
    std::string sceneChangeName;
    float sceneChangeTime = 0;

    // The scene's FadeManager (searched again once the kept one is gone); null, with an error
    // line, when the loaded scenes have none.
    static FadeManager* Instance();

    // setBlackOutTime: the fade time in seconds, -1 for Main::BlackoutTime. isAd asks for an
    // interstitial when the fade starts and again just before the load.
    void LoadScene(Constants::SCENE scene, float setBlackOutTime = -1, bool isAd = false);
    bool GetisFading() const { return isFading; }
    bool getIsFading() const { return isFading; }
    const std::string& GetSceneName() const { return sceneChangeName; }

    // The scene name loaded for a scene value (setting the battle mode is LoadScene's part).
    static std::string SceneName(Constants::SCENE scene);

    void Start() override;
    void FixedUpdate() override;

    static void ResetForTests();

private:
    void CommonLoadScene(Constants::SCENE scene, float blackOutTime);
    void NextSceneChange(const std::string& sceneName, float blackOutTime);
    void SetAlpha(float alpha);
    void HideLoadScreen();
    // How far the present fade has run, 0..1 (a fade of no length is already through).
    float FadeRatio() const;
    static void RequestInterstitial();

    static inline engine::Ref<FadeManager> instance;
};
