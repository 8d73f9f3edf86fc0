/*
 * Follows sound data from text to samples: note text becomes note events, a JSON definition
 * becomes voices with a known length, the synthesizer renders a definition to 16-bit samples, and
 * clips are fetched by name from JSON files. The first two tests call the parser and the renderer
 * directly and need no files. The last two go through the lookup by name under a TestHarness,
 * whose log record shows what was refused while loading. Bad input gives a false result and an
 * error text at the lower level, and an error in the log at the upper one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

// A note, a rest and a bare frequency give one event apiece, while the bar sign gives none, so the
// seven pieces of the first text make six events. A rest is an event with frequency 0, and the
// number after a colon is the length in steps.
TEST(AudioClips, NotesNameTheirPitchesAndBadTokensAreNamed) {
    std::vector<NoteEvent> n;
    std::string err;
    ASSERT_TRUE(ParseNotes("A4 C5:2 - | F#3:0.5 Bb3 440", 0, n, err));
    ASSERT_EQ(n.size(), 6u);
    EXPECT_NEAR(n[0].frequency, 440, 0.01);
    EXPECT_NEAR(n[1].frequency, 523.25, 0.01);
    EXPECT_EQ(n[1].steps, 2);
    EXPECT_EQ(n[2].frequency, 0);
    EXPECT_NEAR(n[3].frequency, 185.0, 0.01);
    EXPECT_NEAR(n[4].frequency, 233.08, 0.01);
    EXPECT_NEAR(n[5].frequency, 440, 0.01);
    // In turn: an unknown letter, no octave, a zero length, a length that is no number, a
    // frequency too high and an octave too high.
    for (const char* bad : {"H4", "C", "C4:0", "C4:x", "99999", "C12"}) {
        std::vector<NoteEvent> m;
        EXPECT_FALSE(ParseNotes(bad, 0, m, err)) << bad;
        EXPECT_NE(err.find(bad), std::string::npos) << err;
    }
    n.clear();
    ASSERT_TRUE(ParseNotes("A4", 1, n, err));
    // The second argument shifts by octaves: 1 doubles the 440 Hz of A4.
    EXPECT_NEAR(n[0].frequency, 880, 0.01);
    n.clear();
    ASSERT_TRUE(ParseNotes(" \tA4\n\vC5:2\f\r-  |", 0, n, err));  // any white space separates notes
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[1].steps, 2);
    n.clear();
    // Blank text is accepted and adds no events, unlike a definition without notes, which is
    // refused below.
    EXPECT_TRUE(ParseNotes(" \n ", 0, n, err));
    EXPECT_TRUE(n.empty());
}

TEST(AudioClips, DefinitionsGiveLengthAndAFixedAudibleSound) {
    std::string err;
    auto d = ClipDefinition::FromJson(R"({"tempo":120,"repeat":2,"voices":[{"wave":"square","notes":"C5 E5 G5:2"},
                                        {"wave":"noise","notes":"800:4","volume":0.2}]})", err);
    ASSERT_TRUE(d) << err;
    // At tempo 120 a beat lasts 60 / 120 = 0.5 s, and a step is half a beat.
    EXPECT_NEAR(d->step, 0.25f, 1e-6);
    EXPECT_NEAR(d->Length(), 2.0f, 1e-5);  // four steps of 0.25 s, twice
    auto a = Synthesizer::Render(*d, 7), b = Synthesizer::Render(*d, 7);
    // The noise voice must repeat too, so equal arguments have to give equal samples.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), static_cast<size_t>(2 * 44100 * 2));
    int16_t peak = 0;
    for (int16_t s : a) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(peak, 8000);
    // In turn: a root that is no object, an unknown wave, no notes, a zero step, no voices, no
    // repeats, and 1000 s of sound.
    for (const char* bad : {R"([1])", R"({"notes":"C4","wave":"kazoo"})", R"({"wave":"sine"})", R"({"step":0,"notes":"C4"})",
                            R"({"voices":[]})", R"({"notes":"C4","repeat":0})", R"({"notes":"C4:1000","step":1})"}) {
        EXPECT_FALSE(ClipDefinition::FromJson(bad, err)) << bad;
    }
    // The longest voice counts, repeats included: 120 s is the most a clip may last.
    EXPECT_TRUE(ClipDefinition::FromJson(R"({"step":1,"repeat":2,"voices":[{"notes":"C4:60"},{"notes":"C4:30"}]})", err));
    // 61 steps of 1 s played twice make 122 s. The long voice comes second here and first above,
    // so measuring just one position would fail one of the two checks.
    EXPECT_FALSE(ClipDefinition::FromJson(R"({"step":1,"repeat":2,"voices":[{"notes":"C4:30"},{"notes":"C4:61"}]})", err));
    EXPECT_EQ(err, "longer than 120 seconds");
}

TEST(AudioClips, BrokenFilesAndDefinitionsAreLoggedByFileAndClipAndLeftOut) {
    TestHarness h;
    auto dir = std::filesystem::path(h.dataDir()) / "assets";
    std::filesystem::create_directories(dir / "sounds");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // library reads it. One good and one bad clip share it to show that a bad clip does not take
    // its neighbour along.
    std::ofstream(dir / "sounds" / "a.json") << R"({"ok":{"notes":"C4"},"bad":{"notes":"Q9"}})";
    std::ofstream(dir / "sounds" / "b.json") << "{not json";
    // Nesting thousands deep would overflow the stack while the file is read.
    std::string deep = R"({"c":)";
    for (int i = 0; i < 20000; ++i) deep += R"({"a":)";
    // 20001 braces close the outer object and the 20000 inside it, so depth is the one thing wrong
    // with this file.
    std::ofstream(dir / "sounds" / "c.json") << deep + "1" + std::string(20001, '}');
    // Must be set before the first question to the library, whose answers have to come from these
    // files.
    Settings::Get().assetsPath = dir.string();
    EXPECT_TRUE(SoundLibrary::Has("ok"));
    EXPECT_FALSE(SoundLibrary::Has("bad"));
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "a.json: clip 'bad'"));
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "b.json"));
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "c.json nests deeper than 64 levels"));
    EXPECT_EQ(AudioClip::Load("missing"), nullptr);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "no clip named 'missing'"));
    EXPECT_EQ(AudioClip::Load("ok"), AudioClip::Load("ok"));  // made once
}

// Every clip the game's sound component names is defined, sounds, and differs from the others.
TEST(AudioClips, TheGamesSoundsAreAllDefinedAudibleAndDistinct) {
    TestHarness h;
    const char* names[] = {
        "Battle2Normal", "BattleBoss", "Title", "Map", "Shop", "Result", "Ayashige", "Chariot", "Deai", "Desert", "Ekken",
        "Elf", "Ending", "Ending2", "Final", "Forest", "Majime", "Relax", "Ship", "Challenge", "attack_archer",
        "attack_chemist_break", "attack_dragon", "attack_gigant", "attack_golem", "attack_golem_2", "attack_kinoko",
        "attack_knight", "attack_lancer", "attack_low", "attack_manager", "attack_queen", "attack_shield", "attack_skelton",
        "attack_slime", "attack_warrier", "attack_witch", "attack_yusya", "battle_alart", "battle_appe", "battle_finish",
        "battle_finish_down", "battle_hit_gigant", "battle_hit_high", "battle_marge_01", "battle_marge_02", "battle_marge_03",
        "down_enemy", "gameover", "lastbattle", "pot_break", "pot_crack", "skill", "skill_standby", "special_fighter",
        "special_fireball", "special_firepillar", "special_heal", "special_yusya_01", "special_yusya_02", "bell",
        "button_cancel", "button_enter", "mimic_walk", "money_get", "store_buy", "store_hirameki", "story_talk", "victory",
        "button_error", "koumori", "mimic_drop", "ui_key_open", "yoin", "drop_iron", "angry", "arrow_hit", "ase", "don",
        "fall", "fire", "goki", "hirameki", "hungry", "kaa", "landing", "leaf", "odoroki", "pop", "shock", "challengeLvup",
        "challengeLvdown", "challengeBattleLvup", "challengeQueenAttack"};
    // Keyed by the whole sample vector, so inserting a clip with exactly the samples of an earlier
    // one reports false.
    std::set<std::vector<int16_t>> seen;
    for (const char* name : names) {
        auto clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->length(), clip->definition().Length()) << name;  // the length known from reading
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 40.0f) << name;
        const auto& s = clip->samples();
        double energy = 0;
        // Summed as double because the total outgrows an int: 40 s at 88200 values a second, with
        // squares up to about 1.07e9, can reach 3.8e15.
        for (int16_t v : s) energy += static_cast<double>(v) * v;
        // The root mean square judges the whole clip, so one loud click in silence does not pass
        // as a peak test would let it. The divisor is at least 1, so an empty clip gives 0 and
        // fails here instead of dividing by zero.
        EXPECT_GT(std::sqrt(energy / std::max<size_t>(1, s.size())), 500) << name;
        EXPECT_TRUE(seen.insert(s).second) << name << " sounds like another clip";
    }
    // Loading one clip also logs faults in its neighbours, as the test above shows, so this covers
    // clips that are not in the list.
    EXPECT_EQ(h.CountLogs(LogLevel::Error), 0);
}
