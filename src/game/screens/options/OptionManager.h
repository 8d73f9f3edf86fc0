#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/world/Sprite.h"
#include "engine/ui/Text.h"
#include "game/common/widgets/PopupAnimation.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/widgets/SpriteOnOffChange.h"

// The content of the options popup, in the map scene (setting Select) and in battle (Game):
// music and sound-effect volumes, the merge board's position, story skipping (map only),
// vibration, and in battle a way back. Every change is saved at once; only the board position
// shown is kept here, everything else is read back from the saved state.
class OptionManager : public engine::Component {
public:
    enum class Scene : uint8_t { Game = 1, Select = 2 };
    enum class PazzlePosStat : uint8_t { Center = 0, Left = 1, Right = 3, None = 255 };

    engine::Ref<engine::Slider> BGMSlider;
    engine::Ref<engine::Slider> SESlider;
    engine::Ref<engine::Text> seVolumeText;
    engine::Ref<engine::Text> bgmVolumeText;
    engine::Ref<SoundMain> sound;
    PazzlePosStat currentPos = PazzlePosStat::Center;
    engine::Ref<SpriteOnOffChange> pazzleLeft;
    engine::Ref<SpriteOnOffChange> pazzleCenter;
    engine::Ref<SpriteOnOffChange> pazzleRight;
    engine::Ref<SpriteOnOffChange> storySkipOn;
    engine::Ref<SpriteOnOffChange> storySkipOff;
    engine::Ref<SpriteOnOffChange> vibSkipOn;
    engine::Ref<SpriteOnOffChange> vibSkipOff;
    Scene setScene = Scene::Select;
    // The merge board's relayout after the saved position changed (GameMain::PazzlePosChanger);
    // the battle scene links it. Battle code is not known here.
    std::function<void()> gameMain;
    engine::Ref<engine::Image> optionButtonRaycast;
    engine::Ref<engine::Image> optionButtonImage;
    engine::Ref<PopupAnimation> popAni;
    engine::Ref<engine::Image> toMapPic;
    engine::SpritePtr challengeBackPic;

    // Bound to the popup's controls.
    void OnChangeVolumeBGM();
    void OnChangeVolumeSE();
    void OnPazzleLeft() { PazzlePosCheckAndSet(PazzlePosStat::Left); }
    void OnPazzleCenter() { PazzlePosCheckAndSet(PazzlePosStat::Center); }
    void OnPazzleRight() { PazzlePosCheckAndSet(PazzlePosStat::Right); }
    void OnStorySkipOn();
    void OnStorySkipOff();
    void OnVibOn();
    void OnVibOff();
    void toSelect();

    void SetSEVolumeText();
    void SetBGMVolumeText();
    // Lights the button of the position shown (none for an unknown position).
    void PazzlePosChanger();
    void PazzlePosCheckAndSet(PazzlePosStat pStat);
    void StorySkipSet(bool isSound);
    void VibrationSet(bool isSound);

    void Start() override;

    // A volume as whole percent: round(volume x 100), half to even, the volume first clamped to
    // 0..1. The saved value, the slider and the text all come from it.
    static int VolumePercent(float volume);
    static float RoundedVolume(float volume) { return static_cast<float>(VolumePercent(volume)) * 0.01f; }

private:
    void ShowVolume(float saved, engine::Slider* slider, engine::Text* text);
};
