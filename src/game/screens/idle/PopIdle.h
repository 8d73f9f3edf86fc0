#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/widgets/MagicPowerManager.h"
#include "game/common/widgets/PopupAnimation.h"

class PowerupManager;

// The idle reward: the mimic goes away for one idle period, measured by the system clock from
// its saved start, and then offers the furthest cleared stage's idle reward, or twice that
// after a rewarded video. Collecting sends coins flying to the magic-power counter. This is
// the content of the map's idle popup; the stage selection opens and closes the popup.
class PopIdle : public engine::Component {
public:
    enum class IdleStat : uint8_t { None = 0, Wait = 1, Walk = 2, Open = 3, Idling = 4 };
    enum class MPAnimStat : uint8_t { None = 0, LayerChange = 1, MoveEndWait = 2, MoveEnd = 3 };
    using DateTime = SaveDataManager::DateTime;

    engine::Ref<engine::Text> batTalk;
    engine::Ref<engine::Text> timeLeft;
    float oneSec = 1;
    DateTime lastTime{};
    bool isIdling = false;
    uint8_t idleArea = 0, idleStage = 0;
    engine::Ref<engine::GameObject> shojiMPUI;
    engine::Ref<MagicPowerManager> mpManager;
    engine::Ref<engine::SpriteAnimationPlayer> mimicOpen, mimicWait, mimicWalk, mimicIdling;
    engine::Ref<engine::Image> idleStartButton;
    engine::SpritePtr idleCanButtonImage, idleCanNotButtonImage;
    engine::Ref<engine::Text> UITime;
    engine::Ref<engine::Image> UITimeBase;
    engine::Ref<engine::Image> UIExcl;
    // The attention mark's looping animation (the scene builder makes it).
    std::function<void()> exclAnim;
    engine::Ref<engine::GameObject> bundleWait_idleing, bundleIdleEnd, bundleOpenAnim;
    engine::Ref<SoundMain> soundM;
    engine::Ref<PopupAnimation> rewardBundle;
    engine::Ref<MagicPowerManager> getBaseMP, getDoubleMP;
    // The figure template of one flying coin.
    std::string mpAnimBase = "coin";
    engine::Ref<engine::GameObject> dropStartPoint, dropGoalPoint;
    engine::Ref<PowerupManager> powerupManager;
    std::vector<engine::Ref<engine::GameObject>> mpAnims;
    MPAnimStat mpStat = MPAnimStat::None;
    engine::Ref<engine::Image> dougaButtonImage;
    engine::SpritePtr dougaButtonPic, dougaButtonNGPic;
    engine::Ref<engine::GameObject> idleButtonObj;
    float walkSoundCnt = 0;
    static constexpr int SOUND_MP_TIMING = 12;
    float soundMPGotCnt = 12;
    uint8_t dougaChecker = 0;
    bool isDougaOK = false;
    int elapsedTime = 0;
    uint32_t getMP = 0;
    uint32_t gotMP = 0;
    // Clip names of the four mimic figures.
    std::string openClip = "mimic_open", waitClip = "mimic_wait", walkClip = "mimic_walk", idlingClip = "mimic_away";

    IdleStat currentStat() const { return currentStat_; }
    void SetCurrentStat(IdleStat stat);

    // Bound to the popup's buttons.
    void OnStartIdle();
    void OnIdleEnd();
    void OnIdleVideoEnd();

    void IdlePopOpen();
    void IdlePopClose() { SetCurrentStat(IdleStat::None); }
    void PopIdleExclAnimStart() {
        if (exclAnim) exclAnim();
    }
    void GetVideoMP();
    void VideoNG() {}
    bool IsAnimationPlay(const engine::SpriteAnimationPlayer* sRoot) const;
    void AnimStart(engine::SpriteAnimationPlayer* sRoot, int loop);
    void AnimStop(engine::SpriteAnimationPlayer* sRoot);
    uint32_t IdleCalc();

    // Whole seconds left of the running period by the system clock (may exceed the idle length
    // when the clock was set back).
    int64_t SecondsLeft() const;
    // "mm:ss" of a number of seconds left.
    static std::string TimeText(int64_t left);
    // A finished period is waiting to be collected in the open popup and no video is under way.
    bool CanCollect() const;

    void Start() override;
    void FixedUpdate() override;

private:
    void IdleSet();
    void SetTime();
    void GetMPCommon();
    void LaunchCoins();
    std::string ClipOf(const engine::SpriteAnimationPlayer* sRoot) const;

    IdleStat currentStat_ = IdleStat::None;
    bool isVideoRequest_ = false;
    bool dropPlayed_ = false;
    engine::Vector3 counterScale_{1, 1, 1};
};
