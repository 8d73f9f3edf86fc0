/*
 * Drives the game's sound object through its public calls and compares what the test audio backend
 * recorded: which clip was played, on which voice and at what volume. The fixture creates the
 * object, lets one step apply the volumes and clears the recorded events, so each test reads plays
 * it caused itself. Effects are checked right after the call, while fades and the attack windows
 * need the harness to step time forward. Volumes come from static save data, which a test writes
 * before the code that reads it. The last test stands apart from the fixture and compares linked
 * clips with fresh lookups under random library resets and folder changes.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Settings.h"
#include "game_common/FlowTest.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

namespace {

using CID = Constants::CharacterID;
using Op = std::function<void(SoundMain&)>;

class SoundMainTest : public FlowTest {
protected:
    // The order matters: the base fixture must be up before MakeSound, and the events are cleared
    // last, so anything recorded during start-up cannot be mistaken for a play of the test.
    void SetUp() override {
        FlowTest::SetUp();
        sound = MakeSound();
        h.Step();  // Start applies the volumes
        Audio().ClearEvents();
    }
    // The music voice's present volume.
    float MusicVolume() const { return Audio().VolumeOf(musicVoice); }
    // Runs a call that starts a track and remembers the voice it landed on, since MusicVolume
    // needs that id. A failed ASSERT leaves only this helper, not the calling test, and musicVoice
    // then keeps its former value.
    void StartMusic(const Op& op) {
        op(*sound);
        ASSERT_NE(LastPlay(), nullptr);
        musicVoice = LastPlay()->voice;
    }

    SoundMain* sound = nullptr;
    // 0 until StartMusic has run, so MusicVolume says something about the music only after that. A
    // track started by a direct call, as BGMPlayStory is below, does not update it.
    engine::AudioBackend::VoiceId musicVoice = 0;
};

TEST_F(SoundMainTest, EachSoundEventPlaysItsClipAtItsFactor) {
    // A low effect volume keeps every factor below the source's ceiling, so it can be read back.
    SaveDataManager::SaveSEVolume(0.4f);
    // The object started in SetUp, before the new volume was saved, so the volume has to be
    // applied again. The largest factor in the table is 2, which gives 0.4 * 2 = 0.8, still below
    // 1.
    sound->SetSEVolume();
    struct Case {
        // std::function takes a pointer to a member function as well as a lambda, and calls the
        // former on the SoundMain it is handed. That is why plain method names and the SEMarge
        // calls with an argument fit in one table.
        Op op;
        const char* clip;
        float factor;
    };
    // The SEMarge rows at the end cover its range: 3 and 2 have clips of their own, while 1 and
    // the values outside the range, 0 and 4, play the first clip.
    const Case cases[] = {
        {&SoundMain::SEUI_OK, "button_enter", 1}, {&SoundMain::SEUI_Cancel, "button_cancel", 1},
        {&SoundMain::SEUI_PopOpen, "button_enter", 1}, {&SoundMain::SEUI_PopClose, "button_cancel", 1},
        {&SoundMain::SEUI_TitleStart, "button_enter", 1}, {&SoundMain::SEUI_DataTap, "button_enter", 1},
        {&SoundMain::SEUI_IdleStart, "button_enter", 1}, {&SoundMain::SEUI_PageChange, "button_enter", 1},
        {&SoundMain::SEUI_MAP_Scene_Change, "button_enter", 1}, {&SoundMain::SEUI_MoneyGet, "money_get", 1},
        {&SoundMain::SEUI_MimicWalk, "mimic_walk", 1}, {&SoundMain::SEMimicDrop, "mimic_drop", 1},
        {&SoundMain::SEUI_StoreBuy, "store_buy", 1}, {&SoundMain::SEUI_StoreHirameki, "store_hirameki", 1},
        {&SoundMain::SECantBuy, "button_error", 1}, {&SoundMain::SEKoumori, "koumori", 1},
        {&SoundMain::SEMapBridgeMaking, "drop_iron", 1}, {&SoundMain::SEMapKaijo, "ui_key_open", 1},
        {&SoundMain::SEUI_StoryTalk, "story_talk", 0.2f}, {&SoundMain::SEWitchWind, "attack_witch", 1},
        {&SoundMain::SEAttackDownEnemy, "down_enemy", 1}, {&SoundMain::SEAttackSpecialFighter, "special_fighter", 1},
        {&SoundMain::SEAttackSpecialFireball, "special_fireball", 1},
        {&SoundMain::SEAttackSpecialFirepillar, "special_firepillar", 1},
        {&SoundMain::SEAttackSpecialHeal, "special_heal", 0.7f},
        {&SoundMain::SEAttackSpecialYusha1, "special_yusya_01", 1},
        {&SoundMain::SEAttackSpecialYusha2, "special_yusya_02", 1},
        {&SoundMain::SEAttackSpecialQueen, "challengeQueenAttack", 1.5f},
        {&SoundMain::SEAttackChemist, "attack_chemist_break", 1}, {&SoundMain::SEFinishHit, "battle_finish", 1},
        {&SoundMain::SEFinishHitDown, "battle_finish_down", 1}, {&SoundMain::SEUseSkill, "skill", 1},
        {&SoundMain::SESkillStandby, "skill_standby", 1}, {&SoundMain::SESpawn, "battle_appe", 1},
        {&SoundMain::SEPotBreak, "pot_break", 1}, {&SoundMain::SEPotDamage, "pot_crack", 1},
        {&SoundMain::SEGameOver, "gameover", 0.6f}, {&SoundMain::SEAlert, "battle_alart", 0.4f},
        {&SoundMain::SEBell, "bell", 0.6f}, {&SoundMain::SEClear, "victory", 0.5f},
        {&SoundMain::SEChallengeLvup, "challengeLvup", 1.5f}, {&SoundMain::SEChallengeLvdown, "challengeLvdown", 2},
        {&SoundMain::SEChallengeBattleLvup, "challengeBattleLvup", 1.8f},
        {[](SoundMain& s) { s.SEMarge(3); }, "battle_marge_03", 0.7f},
        {[](SoundMain& s) { s.SEMarge(2); }, "battle_marge_02", 0.7f},
        {[](SoundMain& s) { s.SEMarge(1); }, "battle_marge_01", 0.7f},
        {[](SoundMain& s) { s.SEMarge(0); }, "battle_marge_01", 0.7f},
        {[](SoundMain& s) { s.SEMarge(4); }, "battle_marge_01", 0.7f},
    };
    for (const auto& c : cases) {
        Audio().ClearEvents();
        c.op(*sound);
        // Comparing the whole list also catches a second clip played by the same call. It is an
        // ASSERT because the next line reads LastPlay, which must not be null.
        ASSERT_EQ(Played(), std::vector<std::string>{c.clip}) << c.clip;
        EXPECT_NEAR(LastPlay()->volume, 0.4f * c.factor, 1e-5f) << c.clip;
    }
}

// A cue plays the clip of the same name, and just the listed names count as cues. The second half
// checks that one stop ends several running effects at once.
TEST_F(SoundMainTest, StoryCuesPlayByExactNameAndStopSilencesEffects) {
    const char* cues[] = {"hirameki", "money_get", "hungry", "ase", "button_enter", "leaf", "victory", "landing",
                          "odoroki", "pop", "kaa", "store_hirameki", "bell", "fire", "store_buy", "story_talk",
                          "shock", "angry", "arrow_hit", "mimic_walk", "button_cancel", "don", "goki", "fall"};
    for (const char* cue : cues) {
        Audio().ClearEvents();
        sound->SEStory(cue);
        EXPECT_EQ(Played(), std::vector<std::string>{cue});
    }
    Audio().ClearEvents();
    // The match is exact: "Fall" stays silent although "fall" plays, and attack_slime is no story
    // cue although it is the clip of the Slime's attack.
    for (const char* other : {"Fall", "", "attack_slime", "yoin"}) sound->SEStory(other);
    EXPECT_TRUE(Played().empty());

    // Ends the voices the cue loop left running; otherwise the count of 2 below would include
    // them.
    sound->SEUI_Stop();
    sound->SEStory("fire");
    sound->SEUI_OK();
    EXPECT_EQ(Audio().ActiveVoices(), 2u);
    sound->SEUI_Stop();
    EXPECT_EQ(Audio().ActiveVoices(), 0u);
}

// Attack and hit sounds are limited by time, not by figure, so a second figure within the window
// is held back as well. A step lasts a thirtieth of a second.
TEST_F(SoundMainTest, AttackAndHitSoundsByFigureAtMostOnceATenthOfASecondEach) {
    struct Case {
        CID id;
        const char* attack;  // empty: no attack sound
        const char* hit;
    };
    const Case cases[] = {
        {CID::Slime, "attack_slime", "attack_low"},        {CID::Skelton, "attack_skelton", "attack_low"},
        {CID::Kinoko, "attack_kinoko", "attack_low"},      {CID::Golem, "attack_golem", "attack_low"},
        {CID::Witch, "", "attack_low"},                    {CID::Dragon, "attack_dragon", "attack_low"},
        {CID::Knight, "attack_knight", "attack_low"},      {CID::Warrior, "attack_warrier", "battle_hit_high"},
        {CID::Archer, "attack_archer", "attack_low"},      {CID::Shield, "attack_shield", "attack_low"},
        {CID::Rider, "", "attack_low"},                    {CID::Chemist, "", "attack_low"},
        {CID::Gigant, "battle_hit_gigant", "battle_hit_high"}, {CID::Lancer, "attack_lancer", "battle_hit_high"},
        {CID::Brave, "attack_yusya", "battle_hit_high"},   {CID::Manager1, "attack_manager", "attack_low"},
        {CID::QUEEN, "attack_queen", "battle_hit_high"},
    };
    for (const auto& c : cases) {
        // Without this wait the sounds of the previous figure would still hold back those of the
        // present one, and the table would fail from its second row on.
        h.StepFixedOnly(4);  // past both windows
        Audio().ClearEvents();
        sound->SEAttack(c.id);
        // A figure without an attack sound must leave no event at all, so an empty name becomes an
        // empty list, not a list with an empty string.
        std::vector<std::string> want;
        if (*c.attack) want.push_back(c.attack);
        EXPECT_EQ(Played(), want) << static_cast<int>(c.id);
        Audio().ClearEvents();
        sound->SEHit(c.id);
        EXPECT_EQ(Played(), std::vector<std::string>{c.hit}) << static_cast<int>(c.id);
    }

    // Windows: 0.1 s after an attack sound (three steps) the next is still held back, even
    // after a figure without a sound took the window; a hit has a window of its own.
    h.StepFixedOnly(4);
    Audio().ClearEvents();
    sound->SEAttack(CID::Witch);
    sound->SEHit(CID::Slime);
    h.StepFixedOnly(3);
    sound->SEAttack(CID::Knight);
    h.StepFixedOnly(1);
    sound->SEAttack(CID::Knight);
    // Two plays remain of four calls: the Slime's hit at once and the Knight's attack after the
    // fourth step. The Knight call after the third step is dropped and does not open a new window;
    // if it did, the call one step later would be dropped too.
    EXPECT_EQ(Played(), (std::vector<std::string>{"attack_low", "attack_knight"}));
}

// Battle and story scenes multiply the saved effect volume by 1.5, so 0.5 becomes 0.75, while the
// map leaves it at 0.5. The volumes reach the players in the step after creation.
TEST_F(SoundMainTest, EffectVolumeFollowsTheSceneAndTheSavedVolume) {
    SaveDataManager::SaveSEVolume(0.5f);
    SoundMain* battle = MakeSound(Constants::SCENE::Game);
    SoundMain* story = MakeSound(Constants::SCENE::STORY);
    SoundMain* map = MakeSound(Constants::SCENE::MAP);
    h.Step();
    EXPECT_FLOAT_EQ(battle->soundList->sePlayer->volume(), 0.75f);
    EXPECT_FLOAT_EQ(story->soundList->sePlayer->volume(), 0.75f);
    EXPECT_FLOAT_EQ(map->soundList->sePlayer->volume(), 0.5f);
    EXPECT_FALSE(map->soundList->sePlayer->loop);

    // Products above 1 stay within the source's range; a corrupt saved volume is silence.
    SaveDataManager::SaveSEVolume(1);
    // 1 * 1.5 would be 1.5, so the product is cut to 1.
    EXPECT_FLOAT_EQ(battle->SE_VOLUME(), 1);
    // The field is written directly to plant a NaN. It compares false with both bounds, so
    // std::clamp alone would pass it on; it needs a case of its own that answers 0.
    SaveDataManager::seVolume = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(battle->SE_VOLUME(), 0);
}

// A track starts at volume 0 and climbs in a straight line to its own multiplier. Map stands at
// 0.9 times the common 0.75, and Challenge is the one track at full volume.
TEST_F(SoundMainTest, TracksFadeInOverASecondAtTheirMultiplier) {
    struct Case {
        Op op;
        const char* clip;
        float volume;  // at "bgmVolume" 1
    };
    const Case cases[] = {
        {&SoundMain::BGMPlayBattle, "Battle2Normal", 0.75f}, {&SoundMain::BGMPlayBossBattle, "BattleBoss", 0.75f},
        {&SoundMain::BGMPlayTitle, "Title", 0.75f},          {&SoundMain::BGMPlayMap, "Map", 0.675f},
        {&SoundMain::BGMPlayShop, "Shop", 0.75f},            {&SoundMain::BGMPlayData, "Relax", 0.75f},
        {&SoundMain::BGMPlayResult, "Result", 0.75f},        {&SoundMain::BGMPlayChallenge, "Challenge", 1.0f},
    };
    for (const auto& c : cases) {
        Audio().ClearEvents();
        StartMusic(c.op);
        EXPECT_EQ(LastPlay()->clip, c.clip);
        EXPECT_EQ(LastPlay()->volume, 0);
        EXPECT_TRUE(LastPlay()->loop);
        // Half a second is half the fade: Title should be near 0.375. The tolerance leaves room
        // for about one step of the fade, 0.75 / 30 = 0.025.
        h.StepSeconds(0.5);
        EXPECT_NEAR(MusicVolume(), c.volume * 0.5f, 0.03f) << c.clip;
        // Altogether 1.1 seconds, just past the end of the fade. The volume must then rest exactly
        // on its target, and the fade type must return to None.
        h.StepSeconds(0.6);
        EXPECT_NEAR(MusicVolume(), c.volume, 1e-5f) << c.clip;
        EXPECT_EQ(sound->currentFadetype, SoundMain::FADE_TYPE::None);
    }
    // The map track at "bgmVolume" 0 is silent.
    SaveDataManager::SaveBGMVolume(0);
    StartMusic(&SoundMain::BGMPlayMap);
    // Longer than the fade, so the zero is the final volume and not merely the silent start of the
    // fade-in.
    h.StepSeconds(1.5);
    EXPECT_EQ(MusicVolume(), 0);
}

TEST_F(SoundMainTest, StoryMusicByExactCueKeepsThePresentTrackOtherwise) {
    const std::pair<const char*, const char*> cues[] = {
        {"chariot", "Chariot"}, {"final", "Final"},   {"relax", "Relax"},       {"desert", "Desert"},
        {"forest", "Forest"},   {"elf", "Elf"},       {"ending", "Ending"},     {"ekken", "Ekken"},
        {"ending2", "Ending2"}, {"ayashige", "Ayashige"}, {"deai", "Deai"},     {"ship", "Ship"},
        {"majime", "Majime"}};
    for (auto [cue, clip] : cues) {
        Audio().ClearEvents();
        sound->BGMPlayStory(cue);
        EXPECT_EQ(Played(), std::vector<std::string>{clip});
    }
    // None of these three calls may play or stop anything: a cue in the wrong case, an empty cue,
    // and a right cue whose track is null. The track of the loop's last cue, Majime, goes on.
    Audio().ClearEvents();
    sound->BGMPlayStory("Relax");
    sound->BGMPlayStory("");
    sound->Ship = nullptr;
    sound->BGMPlayStory("ship");
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(sound->bgmPlayer->isPlaying());
    EXPECT_EQ(sound->bgmPlayer->clip->name(), "Majime");
}

TEST_F(SoundMainTest, FadeOutFallsFromFullVolumeAndPausesOnlyPlayingMusic) {
    StartMusic(&SoundMain::BGMPlayTitle);
    h.StepSeconds(0.3);
    // At 0.3 seconds the fade-in has reached only about 0.225, yet one step later 0.75 * 29 / 30 =
    // 0.725 is expected: the fade-out replaces the fade-in and does not start from the volume
    // reached.
    sound->BGMFadeOut(1);  // during the fade-in: falls from the full volume
    h.Step();
    EXPECT_NEAR(MusicVolume(), 0.75f * (1 - 1.0f / 30), 1e-4f);
    h.StepSeconds(0.5);
    // 15 more steps make 16 of 30, so 14 / 30 of 0.75 is left, which is 0.35.
    EXPECT_NEAR(MusicVolume(), 0.75f * (1 - 16.0f / 30), 0.01f);
    h.StepSeconds(0.6);
    EXPECT_EQ(MusicVolume(), 0);
    // A finished fade-out pauses the voice and does not stop it, so BGMFadeUnPause below can let
    // the same track go on.
    EXPECT_TRUE(Audio().IsPaused(musicVoice));
    EXPECT_FALSE(sound->bgmPlayer->isPlaying());

    // Paused music: a fade-out changes nothing.
    sound->BGMFadeOut(1);
    EXPECT_EQ(sound->currentFadetype, SoundMain::FADE_TYPE::None);
    sound->BGMFadeUnPause();
    EXPECT_TRUE(sound->bgmPlayer->isPlaying());
    sound->BGMFadePause();
    // BGMFadePause takes effect at once, without a step in between, and the fade-out after it is
    // ignored like the one above.
    EXPECT_TRUE(Audio().IsPaused(musicVoice));
    sound->BGMFadeOut(0.5f);
    EXPECT_EQ(sound->currentFadetype, SoundMain::FADE_TYPE::None);
}

// The reservation is a static flag of Main. Starting a track consumes it and applies the saved
// effect volume along the way, so no call of SetSEVolume is needed here.
TEST_F(SoundMainTest, AReservedAudioResetIsTakenByTheNextTrack) {
    sound->BGMConfigResetReserve();
    EXPECT_TRUE(Main::isAudioResetReserve);
    SaveDataManager::SaveSEVolume(0.25f);
    sound->BGMPlayTitle();
    EXPECT_FALSE(Main::isAudioResetReserve);
    EXPECT_FLOAT_EQ(sound->soundList->sePlayer->volume(), 0.25f);
    EXPECT_EQ(sound->resetPrevClip, sound->Title);
}

TEST_F(SoundMainTest, EveryClipAndTrackIsLinkedFromTheSoundAssets) {
    for (const auto& f : SoundList::Fields()) EXPECT_NE(sound->soundList.get()->*f.field, nullptr) << f.name;
    // The loop above can check only fields that are listed, so the count guards the list itself. A
    // clip added to or taken from SoundList has to change this number, and the 94 in the next
    // test.
    EXPECT_EQ(SoundList::Fields().size(), 74u);
    // The addresses are listed, so the loop reads the members themselves and makes no copies of
    // the clip pointers.
    for (auto* track : {&sound->Battle2Normal, &sound->BattleBoss, &sound->Title, &sound->Map, &sound->Shop,
                        &sound->Result, &sound->Ayashige, &sound->Chariot, &sound->Deai, &sound->Desert, &sound->Ekken,
                        &sound->Elf, &sound->Ending, &sound->Ending2, &sound->Final, &sound->Forest, &sound->Majime,
                        &sound->Relax, &sound->Ship, &sound->Challenge})
        EXPECT_NE(*track, nullptr);
}

TEST_F(SoundMainTest, EverySoundPlaceholderSoundsAndNoTwoSoundAlike) {
    // Keyed by the samples themselves, so two clips collide only when their sound is identical in
    // length and content.
    std::map<std::vector<int16_t>, std::string> heard;
    auto check = [&](const engine::AudioClipPtr& clip) {
        // Inside the lambda a failed ASSERT ends only this check. The remaining clips are still
        // examined, and the count at the end falls short too.
        ASSERT_NE(clip, nullptr);
        const auto& samples = clip->samples();
        EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s != 0; })) << clip->name();
        // emplace leaves an existing entry alone, so on a collision the iterator still names the
        // clip heard first, which the message then reports.
        auto [it, added] = heard.emplace(samples, clip->name());
        EXPECT_TRUE(added) << clip->name() << " sounds exactly like " << it->second;
    };
    for (const auto& f : SoundList::Fields()) check(sound->soundList.get()->*f.field);
    for (auto* track : {&sound->Battle2Normal, &sound->BattleBoss, &sound->Title, &sound->Map, &sound->Shop,
                        &sound->Result, &sound->Ayashige, &sound->Chariot, &sound->Deai, &sound->Desert, &sound->Ekken,
                        &sound->Elf, &sound->Ending, &sound->Ending2, &sound->Final, &sound->Forest, &sound->Majime,
                        &sound->Relax, &sound->Ship, &sound->Challenge})
        check(*track);
    // 74 clips of the list and 20 music tracks.
    EXPECT_EQ(heard.size(), 94u);
}

// The music tracks by name, as the sound assets name them.
const char* const kTrackNames[] = {"Battle2Normal", "BattleBoss", "Title",  "Map",    "Shop",    "Result",  "Ayashige",
                                   "Chariot",       "Deai",       "Desert", "Ekken",  "Elf",     "Ending",  "Ending2",
                                   "Final",         "Forest",     "Majime", "Relax",  "Ship",    "Challenge"};

// Lists (and the music tracks) link the clips they found before while the sound library stays as
// it was; over random resets, folder changes and new lists every field is the clip a fresh lookup
// answers, and a clip the folder lacks is looked up (and logged) by each list again.
TEST(SoundListLinks, EveryLinkIsTheClipAFreshLookupAnswers) {
    engine::TestHarness h;
    // The settings outlive this test, so the path is kept and put back at the end; otherwise later
    // tests could look for their sounds in the partial folder.
    const std::string shipped = engine::Settings::Get().assetsPath;
    const auto partial = std::filesystem::path(h.dataDir()) / "partial";
    std::filesystem::create_directories(partial / "sounds");
    // Every clip but the first one, each a copy of the same short definition.
    {
        // The enclosing block closes the stream, so the file is complete on disk before the first
        // lookup reads it.
        std::ofstream out(partial / "sounds" / "all.json");
        out << "{";
        const auto& fields = SoundList::Fields();
        for (size_t i = 1; i < fields.size(); ++i)
            out << (i > 1 ? "," : "") << '"' << fields[i].name << "\":{\"notes\":\"C4\"}";
        for (const char* track : kTrackNames) out << ",\"" << track << "\":{\"notes\":\"C4\"}";
        out << "}";
    }
    // A fixed seed gives the same order of resets and folder changes in each run, so a failing
    // round can be repeated.
    std::mt19937 rng(74);
    for (int round = 0; round < 60; ++round) {
        // Half of the outcomes change nothing, so many lists link right after another one with the
        // library untouched, the case in which earlier finds are reused.
        switch (rng() % 4) {
            case 0: engine::SoundLibrary::ResetForTests(); break;
            case 1: engine::Settings::Get().assetsPath = rng() % 2 ? partial.string() : shipped; break;
            default: break;
        }
        auto* list = engine::GameObject::Create("Sounds")->AddComponent<SoundList>();
        h.ClearLogs();
        list->LinkClips();
        const bool lacking = engine::Settings::Get().assetsPath == partial.string();
        // The partial folder lacks one clip, so linking logs one error. A remembered miss would
        // log none. The count is taken before the Load calls below, which look up the absent clip
        // themselves.
        EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), lacking ? 1 : 0) << round;
        for (const auto& f : SoundList::Fields()) EXPECT_EQ(list->*f.field, engine::AudioClip::Load(f.name)) << f.name;
        EXPECT_EQ(list->*SoundList::Fields()[0].field == nullptr, lacking);
        // The music tracks the same way (all present in both folders).
        auto* music = list->gameObject()->AddComponent<SoundMain>();
        h.ClearLogs();
        music->LinkTracks();
        EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
        // The order must be that of kTrackNames, because the loop below pairs the two by index.
        const engine::AudioClipPtr* tracks[] = {
            &music->Battle2Normal, &music->BattleBoss, &music->Title, &music->Map,     &music->Shop,
            &music->Result,        &music->Ayashige,   &music->Chariot, &music->Deai,   &music->Desert,
            &music->Ekken,         &music->Elf,        &music->Ending,  &music->Ending2, &music->Final,
            &music->Forest,        &music->Majime,     &music->Relax,   &music->Ship,    &music->Challenge};
        for (size_t i = 0; i < std::size(tracks); ++i) {
            // Checked apart from the equality, which two null pointers would also satisfy.
            EXPECT_NE(*tracks[i], nullptr) << kTrackNames[i];
            EXPECT_EQ(*tracks[i], engine::AudioClip::Load(kTrackNames[i])) << kTrackNames[i];
        }
    }
    engine::Settings::Get().assetsPath = shipped;
}

}  // namespace
