/*
 * Checks which sprite an icon or a background ends up with, reading it from the renderer or image
 * that the component was given. The face and talk tests share a fixture with one icon linked to
 * one renderer. The picture-file tests build their own objects, because they point the assets
 * folder elsewhere and reset the sprite library before making the icons under test. The background
 * test registers three scenes with the same contents and switches the battle mode held in Main,
 * which is static and therefore reset at both ends. It looks the managers up again after each
 * scene load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"
#include "engine/world/SpriteLibrary.h"
#include "game/common/figures/BackgroundManager.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/common/state/Main.h"

using CID = Constants::CharacterID;
using FACE = CharacterIcon::FACE;

namespace {

// Holds one icon and one renderer on the same object. Both pointers are plain references to
// components made in SetUp, not owned here.
class IconTest : public ::testing::Test {
protected:
    engine::TestHarness h;
    CharacterIcon* icon = nullptr;
    engine::SpriteRenderer* renderer = nullptr;

    void SetUp() override {
        auto* go = engine::GameObject::Create("icon");
        renderer = go->AddComponent<engine::SpriteRenderer>();
        icon = go->AddComponent<CharacterIcon>();
        // Linked by hand before a test changes the icon, so that the outcome can be read from this
        // same renderer.
        icon->sRenderer = renderer;
    }
    // An empty sprite reads as "(none)", so a failed check prints text instead of following a null
    // pointer.
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name : "(none)"; }
};

}  // namespace

// One icon goes through all the cases in turn, so each case also shows that nothing is left over
// from the one before.
TEST_F(IconTest, FaceIconByFigureFaceAndRank) {
    struct Case {
        CID id;
        FACE face;
        int rank;
        const char* sprite;
    };
    // A rank outside a figure's range expects its highest picture: rank 0 for Golem gives Golem3
    // and rank 9 for Knight gives Knight6. A face for which a figure has no picture expects its
    // plain one, as Sleep for Maou gives MaouNormal.
    const Case cases[] = {
        // monsters and heroes by rank, the face ignored
        {CID::Slime, FACE::Angry, 1, "Slime1"},     {CID::Skelton, FACE::Normal, 2, "Skelton2"},
        {CID::Kinoko, FACE::Normal, 3, "Kinoko3"},  {CID::Golem, FACE::Smile, 0, "Golem3"},
        {CID::Witch, FACE::Normal, 7, "Witch3"},    {CID::Dragon, FACE::Normal, 2, "Dragon2"},
        {CID::Chemist, FACE::Normal, 1, "Chemist1"}, {CID::Chemist, FACE::Normal, 2, "Chemist2"},
        {CID::Chemist, FACE::Normal, 6, "Chemist3"}, {CID::Knight, FACE::Normal, 9, "Knight6"},
        {CID::Knight, FACE::Normal, 5, "Knight5"},  {CID::Warrior, FACE::Normal, 1, "Warrior1"},
        {CID::Archer, FACE::Normal, 3, "Archer3"},  {CID::Shield, FACE::Normal, 0, "Shield6"},
        {CID::Rider, FACE::Normal, 4, "Rider4"},    {CID::Gigant, FACE::Normal, 2, "Gigant2"},
        {CID::Lancer, FACE::Normal, 6, "Lancer6"},
        // the others by face, the rank ignored
        {CID::Maou, FACE::Normal, 1, "MaouNormal"}, {CID::Maou, FACE::Amazed, 1, "MaouAmazed"},
        {CID::Maou, FACE::Angry, 3, "MaouAngry"},   {CID::Maou, FACE::Ase, 1, "MaouAse"},
        {CID::Maou, FACE::Cry, 1, "MaouCry"},       {CID::Maou, FACE::Sad, 1, "MaouSad"},
        {CID::Maou, FACE::Smile, 1, "MaouSmile"},   {CID::Maou, FACE::Sleep, 1, "MaouNormal"},
        {CID::Partner, FACE::Amazed, 1, "PartnerNormal2"}, {CID::Partner, FACE::Smile, 1, "PartnerNormal"},
        {CID::Elf, FACE::Smile, 1, "ElfSmile"},     {CID::Elf, FACE::Cry, 1, "ElfNormal"},
        {CID::Manager1, FACE::Amazed, 2, "ManagerAmazed"}, {CID::Manager1, FACE::Angry, 1, "ManagerAngry"},
        {CID::Manager1, FACE::Ase, 1, "ManagerAse"}, {CID::Manager1, FACE::Cry, 1, "ManagerCry"},
        {CID::Manager1, FACE::Smile, 1, "ManagerSmile"}, {CID::Manager1, FACE::Sad, 1, "ManagerNormal"},
        {CID::Manager2, FACE::Amazed, 1, "Manager2Amazed"}, {CID::Manager2, FACE::Angry, 1, "Manager2Angry"},
        {CID::Manager2, FACE::Ase, 1, "Manager2Ase"}, {CID::Manager2, FACE::Smile, 1, "Manager2Smile"},
        {CID::Manager2, FACE::Cry, 1, "Manager2Normal"},
        {CID::Brave, FACE::Smile, 1, "BraveSmile"}, {CID::Brave, FACE::Angry, 1, "BraveAngry"},
        {CID::Brave, FACE::Amazed, 1, "BraveNormal"},
        {CID::Wizard, FACE::Amazed, 1, "WizardAmazed"}, {CID::Wizard, FACE::Sad, 1, "WizardSad"},
        {CID::Wizard, FACE::Smile, 1, "WizardSmile"}, {CID::Wizard, FACE::Angry, 1, "WizardNormal"},
        {CID::Healer, FACE::Amazed, 1, "HealerAmazed"}, {CID::Healer, FACE::Ase, 1, "HealerAse"},
        {CID::Healer, FACE::Smile, 1, "HealerSmile"}, {CID::Healer, FACE::Sad, 1, "HealerNormal"},
        {CID::Fighter, FACE::Smile, 1, "FighterSmile"}, {CID::Fighter, FACE::Hungry, 1, "FighterHungry"},
        {CID::Fighter, FACE::Sleep, 1, "FighterSleep"}, {CID::Fighter, FACE::Angry, 1, "FighterNormal"},
        {CID::QUEEN, FACE::Amazed, 1, "QueenAmazed"}, {CID::QUEEN, FACE::Angry, 1, "QueenAngry"},
        {CID::QUEEN, FACE::Smile, 1, "QueenSmile"}, {CID::QUEEN, FACE::Kirakira, 1, "QueenKirakira"},
        {CID::QUEEN, FACE::Sekimen, 1, "QueenSekimen"}, {CID::QUEEN, FACE::Cry, 1, "QueenNormal"},
        {CID::Special, FACE::Smile, 1, "Special"},  {CID::Hatena, FACE::Normal, 1, "Hatena"},
        // any other figure: the demon lord's plain face
        {CID::Potion, FACE::Smile, 1, "MaouNormal"}, {CID::DUMMY, FACE::Normal, 1, "MaouNormal"},
        {CID::Nabe, FACE::Normal, 1, "MaouNormal"}, {CID::None, FACE::Normal, 1, "MaouNormal"},
    };
    for (const Case& c : cases) {
        icon->IconChange(c.id, c.face, c.rank);
        // The loop goes on after a mismatch, so the message carries the numbers that identify the
        // row. The casts are needed because a scoped enum has no stream output of its own.
        EXPECT_EQ(Shown(), c.sprite) << "id " << static_cast<int>(c.id) << " face " << static_cast<int>(c.face)
                                     << " rank " << c.rank;
    }
    EXPECT_EQ(icon->GetSpRenderer(), renderer);
    // The sprite itself must be cleared; hiding the renderer would not pass, since Shown reads the
    // sprite pointer.
    icon->IconVisOut();
    EXPECT_EQ(Shown(), "(none)");
    // This covers the figures without icons too: falling back to the plain face must not log an
    // error.
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
}

TEST_F(IconTest, TalkIconUnmirrorsOnlyTheQuestionMarkOnThePlayersSide) {
    // Mirrored in two ways, by the flag and by a negative x scale, so that the test can tell which
    // call undoes them.
    renderer->flipX = true;
    renderer->transform()->localScale = {-1, 1, 1};
    icon->TalkIconChange(CID::Maou, FACE::Smile, true);
    EXPECT_EQ(Shown(), "MaouSmile");
    EXPECT_TRUE(renderer->flipX);
    // The same figure is asked for twice with only the last argument changed. With false the
    // mirroring must stay; with true both the flag and the scale must be undone.
    icon->TalkIconChange(CID::Hatena, FACE::Smile, false);
    EXPECT_EQ(Shown(), "Hatena");
    EXPECT_TRUE(renderer->flipX);
    icon->TalkIconChange(CID::Hatena, FACE::Smile, true);
    EXPECT_EQ(Shown(), "Hatena");
    EXPECT_FALSE(renderer->flipX);
    EXPECT_EQ(renderer->transform()->localScale.x, 1);
    // Heroes speak at rank 1.
    icon->TalkIconChange(CID::Knight, FACE::Angry, false);
    EXPECT_EQ(Shown(), "Knight1");
}

TEST(IconPictures, AMissingPictureFileLeavesTheIconsEmptyWithOneErrorLine) {
    engine::TestHarness h;
    // The data folder holds no icon file at this point. The folder is switched before the reset,
    // so that whatever the library reads next comes from the new place.
    engine::Settings::Get().assetsPath = h.dataDir();
    engine::SpriteLibrary::ResetForTests();
    auto* go = engine::GameObject::Create("icon");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    auto* icon = go->AddComponent<CharacterIcon>();
    icon->sRenderer = r;
    icon->IconChange(CID::Maou, FACE::Normal, 1);
    EXPECT_EQ(r->sprite, nullptr);
    // An icon holds many pictures, yet the missing file must be reported once and not once per
    // picture.
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 1);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "icons.json"));
}

TEST(IconPictures, IconsMadeAfterALibraryResetHoldThePicturesReadAfterIt) {
    engine::TestHarness h;
    // Made while the usual assets folder is still set; it serves as the icon from before the
    // reset.
    auto* first = engine::GameObject::Create("first")->AddComponent<CharacterIcon>();
    ASSERT_NE(first->MaouNormal, nullptr);
    // Makes sure that the label marking the second file is not already in the first, or the later
    // checks would prove nothing.
    EXPECT_NE(first->MaouNormal->label, "other");
    // Another assets folder whose icons differ: icons made after the reset show them, and
    // the pictures missing there are missing.
    std::filesystem::create_directories(h.dataDir() + "/pictures");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library can read it. The folder is created first because ofstream does not make
    // one.
    std::ofstream(h.dataDir() + "/pictures/icons.json")
        << R"({"sprites": [{"name": "MaouNormal", "size": [8, 8], "label": "other"}]})";
    engine::Settings::Get().assetsPath = h.dataDir();
    engine::SpriteLibrary::ResetForTests();
    auto* second = engine::GameObject::Create("second")->AddComponent<CharacterIcon>();
    ASSERT_NE(second->MaouNormal, nullptr);
    EXPECT_EQ(second->MaouNormal->label, "other");
    // The new file lists only MaouNormal, so this must be null and not a picture kept from the
    // earlier read.
    EXPECT_EQ(second->MaouSmile, nullptr);
    // The icon made before keeps what it was given; a third made now shares the new pictures.
    EXPECT_NE(first->MaouNormal->label, "other");
    auto* third = engine::GameObject::Create("third")->AddComponent<CharacterIcon>();
    // Compares pointers, not contents: both icons must hold the very same sprite object.
    EXPECT_EQ(third->MaouNormal, second->MaouNormal);
}

namespace {

// Builds a scene of the given name holding one background on an image and one on a renderer.
struct BackgroundScene {
    // Filled by Find and not owned. They refer to the scene loaded at that time, so the test uses
    // a new BackgroundScene after each load.
    BackgroundManager* onImage = nullptr;
    BackgroundManager* onRenderer = nullptr;
    engine::Image* image = nullptr;
    engine::SpriteRenderer* renderer = nullptr;

    void Find() {
        auto managers = engine::FindObjectsOfType<BackgroundManager>();
        // No order of the managers is assumed; the one with a renderer linked is told apart from
        // the other. The conditional yields the chosen pointer itself, so it can be assigned to.
        for (auto* m : managers) (m->baseRenseder ? onRenderer : onImage) = m;
        // Needs a loaded scene made by Register, which holds one manager of each kind.
        image = onImage->baseImage.get();
        renderer = onRenderer->baseRenseder.get();
    }
    static void Register(const std::string& name) {
        // The function is stored here and builds its objects when the scene is loaded.
        engine::SceneManager::RegisterScene(name, [] {
            auto* a = engine::GameObject::Create("BottomBG");
            auto* m = a->AddComponent<BackgroundManager>();
            m->baseImage = a->AddComponent<engine::Image>();
            auto* b = engine::GameObject::Create("TopBG");
            auto* n = b->AddComponent<BackgroundManager>();
            n->baseRenseder = b->AddComponent<engine::SpriteRenderer>();
            // Having both targets on one manager lets the test check that this image stays empty.
            n->baseImage = b->AddComponent<engine::Image>();  // the renderer wins
        });
    }
};

std::string NameOf(const engine::SpritePtr& s) { return s ? s->name : "(none)"; }

}  // namespace

TEST(BackgroundManager, AreaPicturesAndTheChallengePictureOfTheBattleScene) {
    engine::TestHarness h;
    // The battle mode is static, so one left set by another test would change the pictures
    // expected here.
    Main::ResetForTests();
    BackgroundScene::Register("Game");
    BackgroundScene::Register("Story");
    BackgroundScene::Register("Select");
    h.Boot("Game");
    BackgroundScene s;
    s.Find();

    Main::SetNormalBattle();
    // Areas 1 to 8 have a picture each. The values around them, 0, 9 and -1, must fall back to the
    // first.
    const std::pair<int, const char*> areas[] = {{0, "BG_Aria1"}, {1, "BG_Aria1"}, {2, "BG_Aria2"}, {3, "BG_Aria3"},
                                                 {4, "BG_Aria4"}, {5, "BG_Aria5"}, {6, "BG_Aria6"}, {7, "BG_Aria7"},
                                                 {8, "BG_Aria8"}, {9, "BG_Aria1"}, {-1, "BG_Aria1"}};
    for (auto [area, picture] : areas) {
        s.onRenderer->ChangeBackGround(area);
        s.onImage->ChangeBackGround(area);
        EXPECT_EQ(NameOf(s.renderer->sprite), picture) << area;
        EXPECT_EQ(NameOf(s.image->sprite), picture) << area;
    }
    EXPECT_EQ(s.onRenderer->baseImage->sprite, nullptr);  // with a renderer the image is left alone

    Main::SetChallengeBattle();
    // Two different areas, so one shared picture shows that the area is ignored during a challenge
    // in this scene.
    s.onRenderer->ChangeBackGround(0);
    s.onImage->ChangeBackGround(3);
    EXPECT_EQ(NameOf(s.renderer->sprite), "BG_Challenge");
    EXPECT_EQ(NameOf(s.image->sprite), "BG_Challenge");

    // After the challenge battle the mode stays set until the next battle is chosen; the story
    // and the map still show the area they are given.
    for (const char* scene : {"Story", "Select"}) {
        h.LoadScene(scene);
        BackgroundScene t;
        t.Find();
        // Different areas here as well, so each target must show its own value and not the
        // other's.
        t.onRenderer->ChangeBackGround(3);
        t.onImage->ChangeBackGround(5);
        EXPECT_EQ(NameOf(t.renderer->sprite), "BG_Aria3") << scene;
        EXPECT_EQ(NameOf(t.image->sprite), "BG_Aria5") << scene;
    }
    // Confirms that the challenge mode was still set during the loop; without it the area pictures
    // would show nothing special.
    EXPECT_TRUE(Main::isChallengeBattle());
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);

    // A manager with neither target does nothing.
    BackgroundManager bare;
    bare.ChangeBackGround(2);
    Main::ResetForTests();
}
