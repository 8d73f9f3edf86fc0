/*
 * Plays a scene's music on one source and its sound effects on another, turning named events into
 * a clip and a volume factor. Music requests meet in BGMPlayCommon, which starts the clip silent
 * and sets up a fade that Update then carries out frame by frame; BGMFadeOut uses the same fade
 * state, so one fade runs at a time. Effects go through PlayListed or SEPlayManager to the sound
 * list's source. FixedUpdate advances the clock that limits how often attack and hit sounds play.
 * LinkTracks and SoundList::LinkClips have to run before there are clips to play.
 */
#include "game/common/sound/SoundMain.h"

#include <utility>

#include "engine/core/Time.h"
#include "game/common/sound/LinkedClips.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

namespace {

using CID = Constants::CharacterID;

// Volumes are products of saved and scene factors; a corrupt factor must not reach the source, and a
// saved volume outside 0..1 counts as the nearest end, as the options show it.
float Volume01(float v) { return v == v ? (v < 0 ? 0.0f : (v > 1 ? 1.0f : v)) : 0.0f; }

// The step clock advances in steps of 1/30 s; this margin keeps a window of exactly 0.1 s
// closed however the float sum rounds.
constexpr float kThrottleWindow = 0.1f;
constexpr float kThrottleMargin = 1e-4f;

// Pairs a name with the SoundMain member that holds the clip. The name is a sound definition in
// kTracks but a story cue in kStoryCues.
struct Track {
    const char* name;
    engine::AudioClipPtr SoundMain::*field;
};

// These names go to AudioClip::Load, so they must match the sound definitions exactly. A track
// without a row here is never linked, even if kStoryCues refers to it.
const Track kTracks[] = {
    {"Battle2Normal", &SoundMain::Battle2Normal}, {"BattleBoss", &SoundMain::BattleBoss}, {"Title", &SoundMain::Title},
    {"Map", &SoundMain::Map}, {"Shop", &SoundMain::Shop}, {"Result", &SoundMain::Result},
    {"Ayashige", &SoundMain::Ayashige}, {"Chariot", &SoundMain::Chariot}, {"Deai", &SoundMain::Deai},
    {"Desert", &SoundMain::Desert}, {"Ekken", &SoundMain::Ekken}, {"Elf", &SoundMain::Elf},
    {"Ending", &SoundMain::Ending}, {"Ending2", &SoundMain::Ending2}, {"Final", &SoundMain::Final},
    {"Forest", &SoundMain::Forest}, {"Majime", &SoundMain::Majime}, {"Relax", &SoundMain::Relax},
    {"Ship", &SoundMain::Ship}, {"Challenge", &SoundMain::Challenge},
};

// Cue names are compared as written, in lower case, and are not used for loading. Each row points
// to a member that kTracks fills, so a new cue needs its track there too.
const Track kStoryCues[] = {
    {"chariot", &SoundMain::Chariot}, {"final", &SoundMain::Final}, {"relax", &SoundMain::Relax},
    {"desert", &SoundMain::Desert}, {"forest", &SoundMain::Forest}, {"elf", &SoundMain::Elf},
    {"ending", &SoundMain::Ending}, {"ekken", &SoundMain::Ekken}, {"ending2", &SoundMain::Ending2},
    {"ayashige", &SoundMain::Ayashige}, {"deai", &SoundMain::Deai}, {"ship", &SoundMain::Ship},
    {"majime", &SoundMain::Majime},
};

// Each cue is also the name of a SoundList field. A name added here needs a row in
// SoundList::Fields(), because SEStory passes the field it finds on without testing it for null.
const char* const kStorySoundCues[] = {
    "hirameki", "money_get", "hungry", "ase", "button_enter", "leaf", "victory", "landing",
    "odoroki", "pop", "kaa", "store_hirameki", "bell", "fire", "store_buy", "story_talk",
    "shock", "angry", "arrow_hit", "mimic_walk", "button_cancel", "don", "goki", "fall",
};

}  // namespace

// The saved volume is clamped on its own first, so a stored 2 counts as 1 and cannot cancel out
// the other factors. With the other factors at their defaults and a saved volume of 1, the map's
// 0.9 gives 0.9 * 0.75 = 0.675, while the challenge's 1.4 gives 1.05, which the outer clamp cuts
// to 1.
float SoundMain::BGM_VOLUME() const {
    return Volume01(_BGM_VOLUME * multiplyBGMVolume * Volume01(SaveDataManager::LoadBGMVolume()) * bgmVolumeCorrect);
}

// With the 1.5 factor that Awake sets for battle and story scenes, a saved 0.5 gives 0.75, and
// anything from about 0.67 upwards already reaches the limit of 1.
float SoundMain::SE_VOLUME() const {
    return Volume01(_SE_VOLUME * multiplySEVolume * Volume01(SaveDataManager::LoadSEVolume()));
}

// Takes effect at once when no fade runs. During a fade the next Update overwrites it with the
// ramp, which reads the same BGM_VOLUME().
void SoundMain::SetBGMVolume() {
    if (bgmPlayer) bgmPlayer->SetVolume(BGM_VOLUME());
}

void SoundMain::SetSEVolume() {
    if (auto* se = SePlayer()) se->SetVolume(SE_VOLUME());
}

// Keeps a cache of its own, apart from the one in SoundList::LinkClips, because LinkedClips does
// not notice when it is given a different table.
void SoundMain::LinkTracks() {
    static LinkedClips links;
    const auto& clips = links.For(kTracks);
    for (size_t i = 0; i < clips.size(); ++i) this->*kTracks[i].field = clips[i];
}

// ----- life cycle -----

void SoundMain::Awake() {
    // Only the factor is set here; the source gets it when Start calls SetSEVolume. Changing
    // setScene later has no effect on the factor.
    multiplySEVolume = (setScene == Constants::SCENE::Game || setScene == Constants::SCENE::STORY) ? 1.5f : 1.0f;
    currentFadetype = FADE_TYPE::None;
}

void SoundMain::Start() {
    if (auto* se = SePlayer()) se->loop = false;
    SetBGMVolume();
    SetSEVolume();
}

// Both throttles measure time on this clock, so it must advance in the fixed step and nowhere
// else.
void SoundMain::FixedUpdate() { checkDeltatime += engine::Time::deltaTime; }

// Moves the volume along a straight line. With BGM_VOLUME() at 0.75, a one-second fade-in stands
// at 0.1875 after 0.25 s, and a two-second fade-out at 0.5625 after 0.5 s. Without a player the
// fade time stands still.
void SoundMain::Update() {
    if (currentFadetype == FADE_TYPE::None || !bgmPlayer) return;
    currentFadeTime += engine::Time::deltaTime;
    // Also guards the divisions below: with a fade time of 0 this is false on the first update,
    // and the end volume is set directly.
    bool running = currentFadeTime < setFadeTime;
    if (currentFadetype == FADE_TYPE::FadeIn) {
        // BGM_VOLUME() is read again each frame, so a change in the options shows during the fade.
        // The last frame sets the exact target, which the ramp itself would rarely hit.
        bgmPlayer->SetVolume(running ? currentFadeTime / setFadeTime * BGM_VOLUME() : BGM_VOLUME());
    } else {
        bgmPlayer->SetVolume(running ? (1 - currentFadeTime / setFadeTime) * BGM_VOLUME() : 0.0f);
        if (!running) bgmPlayer->Pause();
    }
    // Cleared only after the end volume is written; from then on Update leaves the source alone.
    if (!running) currentFadetype = FADE_TYPE::None;
}

// ----- music -----

void SoundMain::BGMPlayBattle() { BGMPlayCommon(Battle2Normal, 1); }
void SoundMain::BGMPlayBossBattle() { BGMPlayCommon(BattleBoss, 1); }
void SoundMain::BGMPlayTitle() { BGMPlayCommon(Title, 1); }
void SoundMain::BGMPlayMap() { BGMPlayCommon(Map, 0.9f); }
void SoundMain::BGMPlayShop() { BGMPlayCommon(Shop, 1); }
// Has no track of its own: it shares Relax with the story cue "relax".
void SoundMain::BGMPlayData() { BGMPlayCommon(Relax, 1); }
void SoundMain::BGMPlayResult() { BGMPlayCommon(Result, 1); }
void SoundMain::BGMPlayChallenge() { BGMPlayCommon(Challenge, 1.4f); }

void SoundMain::BGMPlayStory(const std::string& cueName) {
    for (const auto& cue : kStoryCues) {
        if (cueName != cue.name) continue;
        // An unlinked track must stop here, since BGMPlayCommon would put the null clip on the
        // source and replace the current music.
        if (const auto& clip = this->*cue.field) BGMPlayCommon(clip, 1);
        return;
    }
}

// The multiplier is stored first because BGM_VOLUME() reads it for the whole fade and for later
// volume changes, until the next track replaces it.
void SoundMain::BGMPlayCommon(const engine::AudioClipPtr& clip, float multiplier) {
    multiplyBGMVolume = multiplier;
    if (Main::isAudioResetReserve) {
        // The audio output keeps no configuration that could go stale, so the reset is only
        // the flag and the re-applied effect volume.
        Main::isAudioResetReserve = false;
        SetSEVolume();
    }
    resetPrevClip = clip;
    resetPrevVolume = multiplier;
    if (bgmPlayer) {
        // Silenced before Play, so the new track is not heard at the old volume before Update
        // starts the ramp.
        bgmPlayer->SetVolume(0);
        bgmPlayer->clip = clip;
        bgmPlayer->Play();
    }
    // Overwrites a fade-out still in progress, which would otherwise go on to pause the track just
    // started.
    currentFadetype = FADE_TYPE::FadeIn;
    setFadeTime = 1;
    currentFadeTime = 0;
}

// With nothing playing, no fade is set up. Otherwise Update lowers the volume and pauses the
// source at the end; a time of 0 does so on the next update.
void SoundMain::BGMFadeOut(float seconds) {
    if (!bgmPlayer || !bgmPlayer->isPlaying()) return;
    setFadeTime = seconds;
    currentFadeTime = 0;
    currentFadetype = FADE_TYPE::FadeOut;
}

// Leaves the fade state alone, so a running fade keeps counting while the music is paused.
void SoundMain::BGMFadePause() {
    if (bgmPlayer) bgmPlayer->Pause();
}
void SoundMain::BGMFadeUnPause() {
    if (bgmPlayer) bgmPlayer->UnPause();
}
void SoundMain::BGMPause() { BGMFadePause(); }
void SoundMain::BGMResume() { BGMFadeUnPause(); }
// Only raises a flag shared through Main; the next BGMPlayCommon, on whichever SoundMain, acts on
// it and clears it.
void SoundMain::BGMConfigResetReserve() { Main::isAudioResetReserve = true; }

// ----- sound effects -----

engine::AudioSource* SoundMain::SePlayer() const { return soundList ? soundList->sePlayer.get() : nullptr; }

// Checks the list but not the field, so callers must not pass a null member pointer.
engine::AudioClipPtr SoundMain::ListClip(SoundList::ClipField field) const {
    return soundList ? soundList.get()->*field : nullptr;
}

void SoundMain::PlayListed(SoundList::ClipField field, float factor) { SEPlayManager(ListClip(field), factor); }

// The factor belongs to this one sound and is not limited by Volume01, which covers the source's
// own volume. Without a sound list or source the call does nothing.
void SoundMain::SEPlayManager(const engine::AudioClipPtr& clip, float factor) {
    if (auto* se = SePlayer()) se->PlayOneShot(clip, factor);
}

void SoundMain::SEUI_OK() { PlayListed(&SoundList::button_enter, 1); }
void SoundMain::SEUI_Cancel() { PlayListed(&SoundList::button_cancel, 1); }
void SoundMain::SEUI_PopOpen() { PlayListed(&SoundList::button_enter, 1); }
void SoundMain::SEUI_PopClose() { PlayListed(&SoundList::button_cancel, 1); }
void SoundMain::SEUI_TitleStart() { PlayListed(&SoundList::button_enter, 1); }
void SoundMain::SEUI_DataTap() { PlayListed(&SoundList::button_enter, 1); }
void SoundMain::SEUI_IdleStart() { PlayListed(&SoundList::button_enter, 1); }
void SoundMain::SEUI_PageChange() { PlayListed(&SoundList::button_enter, 1); }
void SoundMain::SEUI_MAP_Scene_Change() { PlayListed(&SoundList::button_enter, 1); }
void SoundMain::SEUI_MoneyGet() { PlayListed(&SoundList::money_get, 1); }
void SoundMain::SEUI_MimicWalk() { PlayListed(&SoundList::mimic_walk, 1); }
void SoundMain::SEMimicDrop() { PlayListed(&SoundList::mimic_drop, 1); }
void SoundMain::SEUI_StoreBuy() { PlayListed(&SoundList::store_buy, 1); }
void SoundMain::SEUI_StoreHirameki() { PlayListed(&SoundList::store_hirameki, 1); }
void SoundMain::SECantBuy() { PlayListed(&SoundList::button_error, 1); }
void SoundMain::SEKoumori() { PlayListed(&SoundList::koumori, 1); }
void SoundMain::SEMapBridgeMaking() { PlayListed(&SoundList::drop_iron, 1); }
void SoundMain::SEMapKaijo() { PlayListed(&SoundList::ui_key_open, 1); }
void SoundMain::SEUI_StoryTalk() { PlayListed(&SoundList::story_talk, 0.2f); }
void SoundMain::SEWitchWind() { PlayListed(&SoundList::attack_witch, 1); }
void SoundMain::SEAttackDownEnemy() { PlayListed(&SoundList::down_enemy, 1); }
void SoundMain::SEAttackSpecialFighter() { PlayListed(&SoundList::special_fighter, 1); }
void SoundMain::SEAttackSpecialFireball() { PlayListed(&SoundList::special_fireball, 1); }
void SoundMain::SEAttackSpecialFirepillar() { PlayListed(&SoundList::special_firepillar, 1); }
void SoundMain::SEAttackSpecialHeal() { PlayListed(&SoundList::special_heal, 0.7f); }
void SoundMain::SEAttackSpecialYusha1() { PlayListed(&SoundList::special_yusya_01, 1); }
void SoundMain::SEAttackSpecialYusha2() { PlayListed(&SoundList::special_yusya_02, 1); }
void SoundMain::SEAttackSpecialQueen() { PlayListed(&SoundList::challengeQueenAttack, 1.5f); }
void SoundMain::SEAttackChemist() { PlayListed(&SoundList::attack_chemist_break, 1); }
void SoundMain::SEFinishHit() { PlayListed(&SoundList::battle_finish, 1); }
void SoundMain::SEFinishHitDown() { PlayListed(&SoundList::battle_finish_down, 1); }
void SoundMain::SEUseSkill() { PlayListed(&SoundList::skill, 1); }
void SoundMain::SESkillStandby() { PlayListed(&SoundList::skill_standby, 1); }
void SoundMain::SESpawn() { PlayListed(&SoundList::battle_appe, 1); }
void SoundMain::SEPotBreak() { PlayListed(&SoundList::pot_break, 1); }
void SoundMain::SEPotDamage() { PlayListed(&SoundList::pot_crack, 1); }
void SoundMain::SEGameOver() { PlayListed(&SoundList::gameover, 0.6f); }
void SoundMain::SEAlert() { PlayListed(&SoundList::battle_alart, 0.4f); }
void SoundMain::SEBell() { PlayListed(&SoundList::bell, 0.6f); }
void SoundMain::SEClear() { PlayListed(&SoundList::victory, 0.5f); }
void SoundMain::SEChallengeLvup() { PlayListed(&SoundList::challengeLvup, 1.5f); }
void SoundMain::SEChallengeLvdown() { PlayListed(&SoundList::challengeLvdown, 2); }
void SoundMain::SEChallengeBattleLvup() { PlayListed(&SoundList::challengeBattleLvup, 1.8f); }

// Only 2 and 3 have sounds of their own; any other level, such as 0 or 4, plays the first.
void SoundMain::SEMarge(int margeLv) {
    SoundList::ClipField field = margeLv == 3   ? &SoundList::battle_marge_03
                                 : margeLv == 2 ? &SoundList::battle_marge_02
                                                : &SoundList::battle_marge_01;
    PlayListed(field, 0.7f);
}

// Each caller passes its own record, so attack and hit sounds do not block each other. After a
// sound at 1.0 s, a call three steps later (1.1 s) is refused and one four steps later (about
// 1.133 s) passes. A refused call leaves the record unchanged, so steady requests cannot hold the
// window closed.
bool SoundMain::ThrottlePassed(float& prev) {
    if (checkDeltatime - prev <= kThrottleWindow + kThrottleMargin) return false;
    prev = checkDeltatime;
    return true;
}

// The window is claimed before the character is looked up, so one without a sound uses it up as
// well.
void SoundMain::SEAttack(Constants::CharacterID ccID) {
    if (!ThrottlePassed(prevAttackDeltatime)) return;
    SoundList::ClipField field = nullptr;
    switch (ccID) {
        case CID::Slime: field = &SoundList::attack_slime; break;
        case CID::Skelton: field = &SoundList::attack_skelton; break;
        case CID::Kinoko: field = &SoundList::attack_kinoko; break;
        case CID::Golem: field = &SoundList::attack_golem; break;
        case CID::Dragon: field = &SoundList::attack_dragon; break;
        case CID::Knight: field = &SoundList::attack_knight; break;
        case CID::Warrior: field = &SoundList::attack_warrier; break;
        case CID::Archer: field = &SoundList::attack_archer; break;
        case CID::Shield: field = &SoundList::attack_shield; break;
        // Uses the hit clip, not the list's attack_gigant.
        case CID::Gigant: field = &SoundList::battle_hit_gigant; break;
        case CID::Lancer: field = &SoundList::attack_lancer; break;
        case CID::Brave: field = &SoundList::attack_yusya; break;
        case CID::Manager1: field = &SoundList::attack_manager; break;
        case CID::QUEEN: field = &SoundList::attack_queen; break;
        default: break;
    }
    // Characters not listed above end here, before ListClip would apply a null field.
    if (!field) return;
    if (auto clip = ListClip(field)) SEPlayManager(clip, 1);
}

void SoundMain::SEHit(Constants::CharacterID ccID) {
    if (!ThrottlePassed(prevHitDeltatime)) return;
    bool high = ccID == CID::Warrior || ccID == CID::Gigant || ccID == CID::Lancer || ccID == CID::Brave ||
                ccID == CID::QUEEN;
    PlayListed(high ? &SoundList::battle_hit_high : &SoundList::attack_low, 1);
}

// The cue list is narrower than the sound list: "skill" is a SoundList field but no cue, so it
// plays nothing.
void SoundMain::SEStory(const std::string& cueName) {
    for (const char* cue : kStorySoundCues) {
        if (cueName != cue) continue;
        if (auto clip = ListClip(SoundList::FieldNamed(cue))) SEPlayManager(clip, 1);
        return;
    }
}

// Looks only at the table, so true does not promise that the track is linked.
bool SoundMain::IsStoryMusicCue(const std::string& cueName) {
    for (const auto& cue : kStoryCues)
        if (cueName == cue.name) return true;
    return false;
}

bool SoundMain::IsStorySoundCue(const std::string& cueName) {
    for (const char* cue : kStorySoundCues)
        if (cueName == cue) return true;
    return false;
}

// Stops the one source that all effects share, not just interface sounds.
void SoundMain::SEUI_Stop() {
    if (auto* se = SePlayer()) se->Stop();
}
