/*
 * Each handler follows the same path: write the new value to the save, then let a refresh method
 * read it back and update the controls. That order matters, because a refresh before the save
 * would show the old value. Start runs the same refreshes silently, and setScene decides which
 * parts apply to the map or to battle.
 */
#include "game/screens/options/OptionManager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

namespace {
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
}  // namespace

// The result is always 0 to 100. NaN, the only value unequal to itself, becomes 0; 1.7 becomes
// 100.
int OptionManager::VolumePercent(float volume) {
    // A corrupt save can hold anything; it is shown and applied as the nearest valid volume.
    float v = volume == volume ? (volume < 0 ? 0.0f : (volume > 1 ? 1.0f : volume)) : 0.0f;
    // With the default rounding mode, 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so
    // 38.
    return static_cast<int>(std::nearbyint(v * 100.0f));
}

void OptionManager::Start() {
    SetBGMVolumeText();
    SetSEVolumeText();
    currentPos = static_cast<PazzlePosStat>(SaveDataManager::LoadToPazzlePos());
    PazzlePosChanger();
    StorySkipSet(false);
    VibrationSet(false);
    if (setScene != Scene::Game) return;
    // In battle, until stage 1-1 has a clear state, the options button takes no taps and is grey.
    if (SaveDataManager::LoadToClearStage(1, 1) == Constants::ClearStat::None) {
        if (optionButtonRaycast) optionButtonRaycast->raycastTarget = false;
        if (optionButtonImage) optionButtonImage->color = kGrey;
        if (popAni) popAni->ImageColorReset();
    }
    if (Main::isChallengeBattle() && toMapPic) toMapPic->sprite = challengeBackPic;
}

// Slider and text use the same rounded percent, so a drag to 0.437 shows "44%" and moves the
// slider to 0.44.
void OptionManager::ShowVolume(float saved, engine::Slider* slider, engine::Text* text) {
    int percent = VolumePercent(saved);
    // Set without notifying: this runs from the slider's own change handler too.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(percent) * 0.01f);
    if (text) text->text = std::to_string(percent) + "%";
}

void OptionManager::SetBGMVolumeText() { ShowVolume(SaveDataManager::LoadBGMVolume(), BGMSlider.get(), bgmVolumeText.get()); }

void OptionManager::SetSEVolumeText() { ShowVolume(SaveDataManager::LoadSEVolume(), SESlider.get(), seVolumeText.get()); }

void OptionManager::OnChangeVolumeBGM() {
    if (!BGMSlider) return;
    // Saved first, because SetBGMVolumeText reads the volume back from the save.
    SaveDataManager::SaveBGMVolume(RoundedVolume(BGMSlider->value()));
    if (sound) sound->SetBGMVolume();
    SetBGMVolumeText();
}

void OptionManager::OnChangeVolumeSE() {
    if (!SESlider) return;
    SaveDataManager::SaveSEVolume(RoundedVolume(SESlider->value()));
    if (sound) sound->SetSEVolume();
    SetSEVolumeText();
}

void OptionManager::PazzlePosChanger() {
    if (pazzleLeft) pazzleLeft->ChangeToFlg(currentPos == PazzlePosStat::Left);
    if (pazzleCenter) pazzleCenter->ChangeToFlg(currentPos == PazzlePosStat::Center);
    if (pazzleRight) pazzleRight->ChangeToFlg(currentPos == PazzlePosStat::Right);
}

void OptionManager::PazzlePosCheckAndSet(PazzlePosStat pStat) {
    // Tapping the position already chosen makes no sound, saves nothing and does not lay out the
    // board again.
    if (pStat == currentPos) return;
    if (sound) sound->SEUI_OK();
    currentPos = pStat;
    SaveDataManager::SaveToPazzlePos(static_cast<uint8_t>(pStat));
    PazzlePosChanger();
    if (setScene != Scene::Game) return;
    // Called after the save, as the relayout works from the saved position.
    if (gameMain) gameMain();
    else engine::Log::Warning("OptionManager: no merge board linked; the board moves at the next battle");
}

void OptionManager::OnStorySkipOn() {
    SaveDataManager::SaveToIsStorySkip(true);
    StorySkipSet(true);
}

void OptionManager::OnStorySkipOff() {
    SaveDataManager::SaveToIsStorySkip(false);
    StorySkipSet(true);
}

void OptionManager::OnVibOn() {
    SaveDataManager::SaveToisVibrate(true);
    VibrationSet(true);
}

void OptionManager::OnVibOff() {
    SaveDataManager::SaveToisVibrate(false);
    VibrationSet(true);
}

// The sound plays in either scene, but the buttons are refreshed only on the map. Start passes
// false to stay silent.
void OptionManager::StorySkipSet(bool isSound) {
    if (isSound && sound) sound->SEUI_OK();
    if (setScene != Scene::Select) return;
    bool skip = SaveDataManager::LoadToIsStorySkip();
    if (storySkipOn) storySkipOn->ChangeToFlg(skip);
    if (storySkipOff) storySkipOff->ChangeToFlg(!skip);
}

void OptionManager::VibrationSet(bool isSound) {
    if (isSound && sound) sound->SEUI_OK();
    bool vibrate = SaveDataManager::LoadToisVibrate();
    if (vibSkipOn) vibSkipOn->ChangeToFlg(vibrate);
    if (vibSkipOff) vibSkipOff->ChangeToFlg(!vibrate);
}

void OptionManager::toSelect() {
    if (sound) sound->SEUI_OK();
    FadeManager* fade = FadeManager::Instance();
    if (!fade) return;
    // A challenge battle returns to the challenge scene, any other to the map. Without a
    // FadeManager only the tap sound happens.
    fade->LoadScene(Main::isChallengeBattle() ? Constants::SCENE::CHALLENGE : Constants::SCENE::MAP, -1, true);
}
