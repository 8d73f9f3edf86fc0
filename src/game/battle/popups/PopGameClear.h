/*
 * Declares the win popup's scene references and the flags that carry its sequence from one fixed
 * step to the next. GenerateGameClear opens it, the private steps run from tween callbacks, and
 * FixedUpdate moves through isLogoStart and isLogoPlaying in that order.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/figures/AnimationController.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/widgets/MagicPowerManager.h"

// The popup after a won battle: the fanfare, the logo, the gain and twice the gain, a rewarded
// video that pays the gain once more, and the way out (map, next story or challenge screen).
class PopGameClear : public engine::Component {
public:
    // Fixed steps between the fanfare and the logo. It is compared with a uint8_t counter, so it
    // must not exceed 255.
    static constexpr int LOGO_START_CHECK = 96;

    engine::Ref<engine::SpriteRenderer> backGround;
    engine::Ref<engine::GameObject> GameclearLogo, kinokoL, kinokoR;  // the figures
    engine::Ref<AnimationController> animLogo, animKinokoL, animKinokoR;
    engine::Ref<engine::GameObject> buttonCanvas;
    std::vector<engine::Ref<engine::GameObject>> visouts;
    engine::Ref<engine::GameObject> spotLight;
    engine::Ref<MagicPowerManager> mpManagerGotMP, mpManagerDoubleMP;
    engine::Ref<engine::Image> mapButton;
    engine::SpritePtr nextStoryButtonPic;
    // Raised at opening and not lowered again by this class, so one instance opens once.
    bool isGameclearStart = false;
    engine::Ref<engine::GameObject> resultBoard;
    engine::Ref<SoundMain> soundM;
    bool isMaouAnimStart = false;
    engine::Ref<engine::Image> dougaButtonImage;
    engine::SpritePtr dougaButtonPic, dougaButtonNGPic;
    uint8_t dougaChecker = 0;
    bool isDougaOK = false;
    bool isLogoStart = false;
    uint8_t logoStartCnt = 0;
    bool isLogoPlaying = false;
    // Raised when the logo has finished in a challenge battle, in the same step that activates
    // resultBoard.
    bool isChallengeResultOpen = false;
    int prevBGOrder = 0;
    bool isNextStory = false;
    // The single gain as passed in; the doubled figure is worked out where it is needed.
    uint32_t gotMP = 0;

    void Start() override;
    void FixedUpdate() override;
    void GenerateGameClear(uint32_t gain);
    void toRetry();
    void toSelect();
    void toVideo();
    void GetVideoMP();
    void ClearAnimationStart();
    bool isVideoPressed() const { return videoPressed_; }

private:
    void SpotLightStart();
    bool videoPressed_ = false;
    // Shared by Start and GenerateGameClear, so figures and board scale are prepared once.
    bool setUp_ = false;
    engine::Vector3 resultBoardScale_{1, 1, 1};
};
