#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundList.h"

// A scene's music and sound effects: one operation per track and per sound event, so callers
// never handle clips or volumes. Music starts with a one-second fade-in and can fade out;
// sound effects play once on the sound list's source, overlapping. `setScene` is read when the
// component wakes, so a scene sets it before its object becomes active.
class SoundMain : public engine::Component {
public:
    enum class FADE_TYPE : uint8_t { None = 0, FadeIn = 1, FadeOut = 2 };
    enum class ATOM_SE_TYPE : uint8_t { None = 0, Common = 1, Exclusive = 2 };

    Constants::SCENE setScene = Constants::SCENE::NONE;
    engine::Ref<engine::AudioSource> bgmPlayer;
    engine::AudioClipPtr Battle2Normal, BattleBoss, Title, Map, Shop, Result;
    engine::AudioClipPtr Ayashige, Chariot, Deai, Desert, Ekken, Elf, Ending, Ending2, Final, Forest, Majime, Relax,
        Ship;
    engine::AudioClipPtr Challenge;
    engine::Ref<SoundList> soundList;

    float _BGM_VOLUME = 1;
    float _SE_VOLUME = 1;
    float multiplySEVolume = 1;
    float multiplyBGMVolume = 1;
    float bgmVolumeCorrect = 0.75f;
    int32_t playCueID = 0;
    FADE_TYPE currentFadetype = FADE_TYPE::None;
    float setFadeTime = 0;
    float currentFadeTime = 0;
    engine::AudioClipPtr resetPrevClip;
    float resetPrevVolume = 0;
    float prevAttackDeltatime = 0;
    float checkDeltatime = 0;
    float prevHitDeltatime = 0;

    // Effective volumes, computed on every read and kept within 0..1.
    float BGM_VOLUME() const;
    float SE_VOLUME() const;

    void SetBGMVolume();
    void SetSEVolume();

    // Links every track to the sound definition of the same name.
    void LinkTracks();

    // ----- music -----
    void BGMPlayBattle();
    void BGMPlayBossBattle();
    void BGMPlayTitle();
    void BGMPlayMap();
    void BGMPlayShop();
    void BGMPlayData();
    void BGMPlayResult();
    void BGMPlayChallenge();
    // By the story's cue name; an unknown name or an unlinked track keeps the music playing.
    void BGMPlayStory(const std::string& cueName);
    void BGMPlayCommon(const engine::AudioClipPtr& clip, float multiplier);
    void BGMFadeOut(float seconds);
    void BGMFadePause();
    void BGMFadeUnPause();
    void BGMPause();
    void BGMResume();
    void BGMConfigResetReserve();

    // ----- sound effects -----
    void SEPlayManager(const engine::AudioClipPtr& clip, float factor);
    void SEUI_OK();
    void SEUI_Cancel();
    void SEUI_PopOpen();
    void SEUI_PopClose();
    void SEUI_TitleStart();
    void SEUI_DataTap();
    void SEUI_IdleStart();
    void SEUI_PageChange();
    void SEUI_MAP_Scene_Change();
    void SEUI_MoneyGet();
    void SEUI_MimicWalk();
    void SEMimicDrop();
    void SEUI_StoreBuy();
    void SEUI_StoreHirameki();
    void SECantBuy();
    void SEKoumori();
    void SEMapBridgeMaking();
    void SEMapKaijo();
    void SEUI_StoryTalk();
    void SEWitchWind();
    void SEAttackDownEnemy();
    void SEAttackSpecialFighter();
    void SEAttackSpecialFireball();
    void SEAttackSpecialFirepillar();
    void SEAttackSpecialHeal();
    void SEAttackSpecialYusha1();
    void SEAttackSpecialYusha2();
    void SEAttackSpecialQueen();
    void SEAttackChemist();
    void SEFinishHit();
    void SEFinishHitDown();
    void SEUseSkill();
    void SESkillStandby();
    void SESpawn();
    void SEPotBreak();
    void SEPotDamage();
    void SEGameOver();
    void SEAlert();
    void SEBell();
    void SEClear();
    void SEChallengeLvup();
    void SEChallengeLvdown();
    void SEChallengeBattleLvup();
    void SEMarge(int margeLv);
    // At most one attack sound and one hit sound per 0.1 s of the step clock.
    void SEAttack(Constants::CharacterID ccID);
    void SEHit(Constants::CharacterID ccID);
    // By the story's cue name; an unknown name or an unlinked clip plays nothing.
    void SEStory(const std::string& cueName);
    // Whether a name is one of the story's music cues or sound cues.
    static bool IsStoryMusicCue(const std::string& cueName);
    static bool IsStorySoundCue(const std::string& cueName);
    void SEUI_Stop();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    engine::AudioSource* SePlayer() const;
    // A clip of the sound list; null when the list is missing.
    engine::AudioClipPtr ListClip(SoundList::ClipField field) const;
    void PlayListed(SoundList::ClipField field, float factor);
    // Whether the throttle window that `prev` records has passed; records the time when it has.
    bool ThrottlePassed(float& prev);
};
