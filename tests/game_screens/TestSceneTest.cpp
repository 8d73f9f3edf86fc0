// The developers' test scene "Test": registered only in development builds; its sound test and
// colour test played with touches.
#include <functional>
#include <string>
#include <vector>

#include "ScreensTest.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Settings.h"
#include "game/scenes/TestScene.h"
#include "game/screens/test/ADTest.h"
#include "game/screens/test/CharacterTest.h"
#include "game/screens/test/SoundTest.h"

namespace {

using CID = Constants::CharacterID;

// Both halves run in one harness: with the switch off the scene is neither registered nor
// loadable, and after the switch is turned on and the scenes are registered again the same request
// is accepted. The switch has to be set before RegisterGameScenes, since it is the registration
// that adds the scene or leaves it out.
TEST(TestSceneRegistration, TheTestSceneExistsOnlyWithTheDevelopmentSwitch) {
    engine::TestHarness h;
    engine::Settings::Get().isDevelopmentBuild = false;
    RegisterGameScenes();
    EXPECT_FALSE(engine::SceneManager::HasScene("Test"));
    // The scene changer refuses a load of it, with a log line.
    h.Boot("Title");
    h.Step();
    // A refused request must not start a fade at all, so isFading is checked straight after the
    // call, without a step in between.
    FadeManager::Instance()->LoadScene(Constants::SCENE::TEST1, -1, false);
    EXPECT_FALSE(FadeManager::Instance()->isFading);
    EXPECT_TRUE(h.HasLog("the scene \"Test\" is not in this build"));

    engine::Settings::Get().isDevelopmentBuild = true;
    RegisterGameScenes();
    EXPECT_TRUE(engine::SceneManager::HasScene("Test"));
    FadeManager::Instance()->LoadScene(Constants::SCENE::TEST1, 0.2f, false);
    EXPECT_TRUE(FadeManager::Instance()->isFading);
    // The load completes some steps after the request. Finding a SoundTest object is the sign that
    // the scene has really arrived; 60 steps is the limit before the test fails.
    ASSERT_TRUE(h.StepUntil([] { return engine::FindObjectOfType<SoundTest>() != nullptr; }, 60));
}

// Boots the test scene alone and runs one step before looking up its components. The pointers are
// plain references to objects the scene owns. A fatal assertion cannot be used in a constructor,
// so a test that relies on one of them checks it for null itself.
class TestSceneTest : public ScreensTest {
protected:
    TestSceneTest() {
        engine::Settings::Get().isDevelopmentBuild = true;
        RegisterTestScene();
        h->Boot("Test");
        h->Step();
        test = engine::FindObjectOfType<SoundTest>();
        chara = engine::FindObjectOfType<CharacterTest>();
        sound = engine::FindObjectOfType<SoundMain>();
    }
    engine::GameObject* Button(const std::string& name) { return Named(name); }
    // What a play sounds: the effects started and the music source's clip and volume factor.
    std::string Heard() {
        // Builds one comparable string: each played clip followed by a semicolon, then the music
        // clip with its volume factor. A factor of 1 reads as x1.000000, so two calls using the
        // same clip at different volumes give different strings. The music part stays as long as
        // the source holds a clip, even when only an effect was played.
        std::string out;
        for (const auto& clip : Audio().PlayedClips()) out += clip + ";";
        auto* bgm = sound->bgmPlayer.get();
        if (bgm && bgm->clip) out += "music " + bgm->clip->name() + " x" + std::to_string(sound->multiplyBGMVolume);
        return out;
    }

    SoundTest* test = nullptr;
    CharacterTest* chara = nullptr;
    SoundMain* sound = nullptr;
};

// Plays every number twice, once through the test screen and once by calling SoundMain directly,
// and compares what was heard. The table therefore fixes which call belongs to a number, while the
// clip names stay in SoundMain.
TEST_F(TestSceneTest, EverySoundNumberShowsItsNameAndPlaysItsCall) {
    ASSERT_NE(test, nullptr);
    struct Entry {
        bool music;
        int no;
        const char* name;
        // Holds either a member function pointer or a lambda; both are called with the SoundMain
        // as their argument.
        std::function<void(SoundMain&)> call;
    };
    using S = SoundMain;
    // Only the calls without an argument are listed here. The gaps, music 7 to 19 and sounds 13 to
    // 47 and 59 to 61, are filled by the loops below, which bind a cue, a character or a level.
    std::vector<Entry> entries = {
        {true, 0, "Title", &S::BGMPlayTitle}, {true, 1, "Map", &S::BGMPlayMap}, {true, 2, "Shop", &S::BGMPlayShop},
        {true, 3, "Data", &S::BGMPlayData}, {true, 4, "Battle", &S::BGMPlayBattle},
        {true, 5, "BossBattle", &S::BGMPlayBossBattle}, {true, 6, "Result", &S::BGMPlayResult},
        {true, 20, "Challenge", &S::BGMPlayChallenge},
        {false, 0, "OK", &S::SEUI_OK}, {false, 1, "Cancel", &S::SEUI_Cancel}, {false, 2, "MoneyGet", &S::SEUI_MoneyGet},
        {false, 3, "Bought", &S::SEUI_StoreBuy}, {false, 4, "Hirameki", &S::SEUI_StoreHirameki},
        {false, 5, "Talk", &S::SEUI_StoryTalk}, {false, 6, "PopOpen", &S::SEUI_PopOpen},
        {false, 7, "PopClose", &S::SEUI_PopClose}, {false, 8, "MimicWalk", &S::SEUI_MimicWalk},
        {false, 9, "MimicDrop", &S::SEMimicDrop}, {false, 10, "StageOpen", &S::SEMapKaijo},
        {false, 11, "AreaOpen", &S::SEMapBridgeMaking}, {false, 12, "Koumori", &S::SEKoumori},
        {false, 48, "WitchWind", &S::SEWitchWind}, {false, 49, "Chemist", &S::SEAttackChemist},
        {false, 50, "SkillFighter", &S::SEAttackSpecialFighter}, {false, 51, "SkillFireBall", &S::SEAttackSpecialFireball},
        {false, 52, "SkillFirePillar", &S::SEAttackSpecialFirepillar}, {false, 53, "SkillHeal", &S::SEAttackSpecialHeal},
        {false, 54, "SkillYushaCharge", &S::SEAttackSpecialYusha1},
        {false, 55, "SkillYushaSlash", &S::SEAttackSpecialYusha2}, {false, 56, "SkillDownEnemy", &S::SEAttackDownEnemy},
        {false, 57, "FinishHit", &S::SEFinishHit}, {false, 58, "FinishHitDown", &S::SEFinishHitDown},
        {false, 62, "UseSkill", &S::SEUseSkill}, {false, 63, "SkillStandbyOK", &S::SESkillStandby},
        {false, 64, "Spawn", &S::SESpawn}, {false, 65, "PotDamage", &S::SEPotDamage}, {false, 66, "PotBreak", &S::SEPotBreak},
        {false, 67, "GameOver", &S::SEGameOver}, {false, 68, "GameClear", &S::SEClear}, {false, 69, "Alert", &S::SEAlert},
        {false, 70, "Bell", &S::SEBell}, {false, 71, "ChallengeBattleLvup", &S::SEChallengeBattleLvup},
        {false, 72, "AttackSpecialQueen", &S::SEAttackSpecialQueen},
    };
    // Shown names and cues are matched by index, so both arrays must keep the same order. Index 7,
    // "Ending2" with "ending2", becomes music number 14.
    const char* storyNames[] = {"Ayashige", "Chariot", "Deai", "Desert", "Ekken", "Elf", "Ending",
                                "Ending2", "Final", "Forest", "Majime", "Relax", "Ship"};
    const char* storyCues[] = {"ayashige", "chariot", "deai",   "desert", "ekken", "elf", "ending",
                               "ending2",  "final",   "forest", "majime", "relax", "ship"};
    // Runs from number 7 (Ayashige) to 19 (Ship), just below Challenge at 20. Each lambda keeps
    // its own copy of the cue, because it is called long after the loop has ended.
    for (int i = 0; i < 13; ++i)
        entries.push_back({true, 7 + i, storyNames[i], [cue = std::string(storyCues[i])](S& s) { s.BGMPlayStory(cue); }});
    // The cue cannot be had by lowering the case of the name: "ArrowHit" goes with "arrow_hit".
    // That is why there are two lists.
    const char* seStoryNames[] = {"Angry", "ArrowHit", "Ase",     "Don",  "Fall",    "Fire", "Goki", "Hirameki",
                                  "Hungry", "Kaa",     "Landing", "Leaf", "Odoroki", "Pop",  "Shock"};
    const char* seStoryCues[] = {"angry",  "arrow_hit", "ase",     "don",  "fall",    "fire", "goki", "hirameki",
                                 "hungry", "kaa",       "landing", "leaf", "odoroki", "pop",  "shock"};
    // Fills sounds 13 (Angry) to 27 (Shock).
    for (int i = 0; i < 15; ++i)
        entries.push_back({false, 13 + i, seStoryNames[i], [cue = std::string(seStoryCues[i])](S& s) { s.SEStory(cue); }});
    const std::pair<const char*, CID> attacks[] = {
        {"AttackSlime", CID::Slime},     {"AttackSkelton", CID::Skelton}, {"AttackKinoko", CID::Kinoko},
        {"AttackGolem", CID::Golem},     {"AttackDragon", CID::Dragon},   {"AttackKnight", CID::Knight},
        {"AttackWarrior", CID::Warrior}, {"AttackShield", CID::Shield},   {"AttackArcher", CID::Archer},
        {"AttackGigant", CID::Gigant},   {"AttackLancer", CID::Lancer},   {"AttackBrave", CID::Brave},
        {"AttackManager", CID::Manager1}, {"AttackQueen", CID::QUEEN}};
    // Fills sounds 28 to 41 in the order of the array, so AttackSkelton at index 1 is number 29,
    // the one the throttle test below uses.
    for (int i = 0; i < 14; ++i)
        entries.push_back({false, 28 + i, attacks[i].first, [cid = attacks[i].second](S& s) { s.SEAttack(cid); }});
    const std::pair<const char*, CID> hits[] = {{"HitNormal", CID::Slime},  {"HitGigant", CID::Gigant},
                                                {"HitWarrior", CID::Warrior}, {"HitLancer", CID::Lancer},
                                                {"HitBrave", CID::Brave},   {"HitQueen", CID::QUEEN}};
    // Fills sounds 42 to 47; HitNormal, number 42, is compared with the hit of the Slime.
    for (int i = 0; i < 6; ++i)
        entries.push_back({false, 42 + i, hits[i].first, [cid = hits[i].second](S& s) { s.SEHit(cid); }});
    // Levels 1, 2 and 3 become sounds 59, 60 and 61.
    for (int lv = 1; lv <= 3; ++lv)
        entries.push_back({false, 58 + lv, lv == 1 ? "Merge1" : lv == 2 ? "Merge2" : "Merge3",
                           [lv](S& s) { s.SEMarge(lv); }});
    // 21 music numbers (0 to 20) and 73 sounds (0 to 72) make 94. A new number needs both an entry
    // and a new total here.
    ASSERT_EQ(entries.size(), 94u);

    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.music ? "music " : "sound ") + std::to_string(e.no) + " " + e.name);
        (e.music ? test->bgmNo : test->seNo) = e.no;
        // The shown name comes with the number change; step there from the neighbour below.
        if (e.music) {
            // Number 0 has no neighbour below, so it is reached from the maximum, which also tests
            // the wrap upwards.
            test->bgmNo = e.no == 0 ? SoundTest::BGMMAX : e.no - 1;
            test->BGMNumberChange(true);
            EXPECT_EQ(test->bgmTitle->text, e.name);
        } else {
            test->seNo = e.no == 0 ? SoundTest::SEMAX : e.no - 1;
            test->SENumberChange(true);
            EXPECT_EQ(test->seTitle->text, e.name);
        }
        // Four steps at 30 a second are about 0.13 s. Without this wait, and the one before the
        // direct call, the second play of the same battle sound would be swallowed and the two
        // strings would differ.
        h->Step(4);  // past the battle sounds' throttle
        Audio().ClearEvents();
        e.music ? test->BGMPlay() : test->SEPlay();
        // Has to be read before the events are cleared for the direct call.
        const std::string played = Heard();
        h->Step(4);
        Audio().ClearEvents();
        e.call(*sound);
        const std::string expected = Heard();
        EXPECT_EQ(played, expected);
        EXPECT_FALSE(played.empty());
    }
}

TEST_F(TestSceneTest, NumbersWrapAndTheButtonsStepThem) {
    EXPECT_EQ(test->bgmTitle->text, "Title");
    EXPECT_EQ(test->seTitle->text, "OK");
    // Stepping down from 0 wraps to the highest number, 20 for music and 72 for sounds; the plus
    // buttons then wrap back to 0.
    TapObject(Button("BGMMinus"));
    TapObject(Button("SEMinus"));
    EXPECT_EQ(test->bgmNo, 20);
    EXPECT_EQ(test->bgmTitle->text, "Challenge");
    EXPECT_EQ(test->seNo, 72);
    EXPECT_EQ(test->seTitle->text, "AttackSpecialQueen");
    TapObject(Button("BGMPlus"));
    TapObject(Button("SEPlus"));
    EXPECT_EQ(test->bgmNo, 0);
    EXPECT_EQ(test->seNo, 0);
    // A number just outside the range, 21 above the music or -1 below the sounds, gives an empty
    // name.
    EXPECT_EQ(SoundTest::BGMName(21), "");
    EXPECT_EQ(SoundTest::SEName(-1), "");

    // Play and stop through the buttons: the music fades out over one second.
    TapObject(Button("BGMPlay"));
    ASSERT_TRUE(sound->bgmPlayer->isPlaying());
    EXPECT_EQ(sound->bgmPlayer->clip, sound->Title);
    h->StepSeconds(1.2);
    TapObject(Button("BGMStop"));
    // Leaves 0.2 s beyond the one-second fade, so the source must have stopped by then.
    h->StepSeconds(1.2);
    EXPECT_FALSE(sound->bgmPlayer->isPlaying());
}

// The second play comes 2 steps (0.07 s) after the first and is dropped. The third comes 5 steps
// (0.17 s) after the first and sounds. The events are not cleared in between, so the counts 1 and
// 2 are running totals.
TEST_F(TestSceneTest, TwoSkeletonAttacksWithinATenthOfASecondSoundOnceAndHitNormalIsTheLowHit) {
    test->seNo = 29;
    h->Step(4);
    Audio().ClearEvents();
    test->SEPlay();
    h->Step(2);
    test->SEPlay();
    EXPECT_EQ(Plays("attack_skelton"), 1);
    h->Step(3);
    test->SEPlay();
    EXPECT_EQ(Plays("attack_skelton"), 2);

    test->seNo = 42;
    Audio().ClearEvents();
    test->SEPlay();
    EXPECT_EQ(Plays("attack_low"), 1);
}

TEST_F(TestSceneTest, TheColourTestReappliesTheAddedColourOnlyAfterAChange) {
    ASSERT_NE(chara, nullptr);
    engine::SpriteAnimationPlayer* root = chara->scriptRoot.get();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->hasAddedColor());  // applied at start

    // Removes the colour behind the component's back, so it can only return if the component
    // applies it again.
    root->ClearAddedColor();
    h->Step(3);
    EXPECT_FALSE(root->hasAddedColor());  // nothing changed: nothing reapplied
    chara->setColor = engine::Color(chara->setColor.r + 1e-6f, chara->setColor.g, chara->setColor.b, chara->setColor.a);
    h->Step(3);
    EXPECT_FALSE(root->hasAddedColor());  // below the change threshold

    TapObject(Button("ColorButton"));  // the next preset: red, applied on the next fixed step
    h->Step();
    EXPECT_TRUE(root->hasAddedColor());
    EXPECT_FLOAT_EQ(root->addedColor().r, 1);
    EXPECT_FLOAT_EQ(root->addedColor().g, 0);

    // Cleared once more so that the blend change alone has to bring the colour back.
    root->ClearAddedColor();
    TapObject(Button("BlendButton"));
    h->Step();
    EXPECT_TRUE(root->hasAddedColor());
    EXPECT_EQ(root->addedBlend(), engine::ColorBlend::Additive);
    EXPECT_EQ(chara->prevBlend, engine::ColorBlend::Additive);
}

TEST_F(TestSceneTest, TheInertComponentsKeepTheirClockAndTheScreenIsDrawn) {
    auto* ad = engine::FindObjectOfType<ADTest>();
    ASSERT_NE(ad, nullptr);
    // 45 steps are 1.5 s, longer than the clock's range of 1, so the limits are also checked
    // beyond the point where an unbounded clock would have left them.
    for (int i = 0; i < 45; ++i) {
        h->Step();
        EXPECT_GT(ad->checkTime, 0);
        EXPECT_LE(ad->checkTime, 1);
    }
    h->StepSeconds(1);
    Screenshot("QP_TESTSCENE_PNG", "testscene.png");
}

}  // namespace
