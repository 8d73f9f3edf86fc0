// The data book on a scene of its own and on the map, played with touches.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ScreensTest.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/scenes/SceneParts.h"
#include "game/screens/ScreenUi.h"
#include "game/screens/databook/DataBook.h"
#include "game/screens/databook/DataManager.h"

namespace {

using CID = Constants::CharacterID;
using engine::GameObject;
using engine::SpriteAnimationPlayer;

// The book under a camera canvas of its own, with a stand-in for the map's book button mark.
void BuildBookFixture() {
    // Order matters here: the fade needs the sound and the canvas needs the camera. The mark is
    // drawn on the same canvas and handed to the book as mapNoLookMark, so the tests can see the
    // book switch it.
    engine::Camera* camera = SceneParts::MainCamera(engine::Color::black());
    SoundMain* sound = SceneParts::Sound(Constants::SCENE::MAP);
    SceneParts::Fade(sound);
    engine::Canvas* canvas = SceneParts::CameraCanvas("BookCanvas", camera, 0);
    engine::Image* mark = ScreenUi::Picture(canvas->transform(), "MapNewMark", {300, 600}, {40, 40}, engine::Color::white());
    DataBook::Options o;
    o.sound = sound;
    o.anim = GameObject::Create("CharaAnmations")->AddComponent<CharaAnmations>();
    o.mapNoLookMark = mark;
    DataBook::Build(canvas->transform(), o);
}

// A figure template with the one clip `clip`.
void RegisterOneClipFigure(const std::string& templateName, const std::string& clip) {
    // The lambda captures copies of both strings because it runs later, when a figure is made from
    // the template, and the references passed in may be gone by then.
    engine::Templates::Register(templateName, [templateName, clip](engine::Transform* parent) {
        auto* go = GameObject::Create(templateName, parent);
        auto def = std::make_shared<engine::FigureDefinition>();
        def->name = templateName;
        def->clips.push_back({clip, 4, 30, 0, std::nullopt});
        go->AddComponent<SpriteAnimationPlayer>()->SetDefinition(def);
        return go;
    });
}

// Gives a comparable snapshot of a directory tree, one "path:size" entry each, with size 0 for
// directories. Comparing two snapshots shows files added, removed or changed in size, but not a
// rewrite of the same length. With the error_code overloads a missing directory gives an empty set
// instead of an exception.
std::set<std::string> FilesBelow(const std::string& dir) {
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec))
        files.insert(it->path().string() + ":" + std::to_string(it->is_regular_file() ? it->file_size() : 0));
    return files;
}

// Each test calls Open first, because `book` is null until then. The other helpers find cards by
// object name and read the figure the book currently shows.
class DataBookTest : public ScreensTest {
protected:
    DataBookTest() {
        // The constructor runs again for each test while scene registrations may outlast one, so
        // the scene is registered just once.
        if (!engine::SceneManager::HasScene("DataBookFixture"))
            engine::SceneManager::RegisterScene("DataBookFixture", BuildBookFixture);
    }

    // Boots the fixture; `beforeStart` runs once the save is loaded, before the cards start.
    void Open(const std::function<void()>& beforeStart = {}) {
        // The order is fixed: Boot loads the save, `beforeStart` alters it, and the step starts
        // the cards, which then see the altered save. Only after that are the marks checked and
        // the book opened.
        h->Boot("DataBookFixture");
        if (beforeStart) beforeStart();
        h->Step();
        book = engine::FindObjectOfType<DataManager>();
        // A fatal assertion returns from this helper only; the calling test would go on with a
        // null book.
        ASSERT_NE(book, nullptr);
        book->LookMarkCheck();
        book->OpenPop();
        // Cleared last, so that Plays counts start from zero once the book is open.
        Audio().ClearEvents();
    }
    // The name is built from the numeric id and the rank, so the elf, id 2562, at rank 1 is
    // "Card2562_1". The names given when the book is built must keep this form.
    GameObject* Card(CID cid, int rank) {
        return Named("Card" + std::to_string(static_cast<int>(cid)) + "_" + std::to_string(rank));
    }
    DataBox* Box(CID cid, int rank) {
        GameObject* go = Card(cid, rank);
        return go ? go->GetComponent<DataBox>() : nullptr;
    }
    GameObject* Shown() const { return book->currentCharacter.get(); }
    // Returns an empty string in three cases: no figure is shown, the figure has no animation
    // player, or its player has no current clip.
    std::string ShownClip() const {
        auto* p = Shown() ? SpriteAnimationPlayer::Find(Shown()) : nullptr;
        return p && p->CurrentClip() ? p->CurrentClip()->name : "";
    }
    // Reads the mark's own active flag, whatever the state of its parents.
    bool MapMark() { return Named("MapNewMark")->activeSelf(); }

    DataManager* book = nullptr;
};

// Follows one walk-in from x 4.5 to 0 and presses the action button twice: once on the way, where
// it must change nothing, and once after the arrival.
TEST_F(DataBookTest, OpeningWalksTheDemonLordInFromTheRightInHalfASecondAndTakesNoActionBeforeItArrives) {
    Open();
    GameObject* maou = Shown();
    ASSERT_NE(maou, nullptr);
    EXPECT_EQ(book->currentCharacterID, CID::Maou);
    EXPECT_TRUE(book->myCanvas->enabled());
    EXPECT_FLOAT_EQ(maou->transform()->localPosition.x, 4.5f);
    EXPECT_FLOAT_EQ(maou->transform()->localScale.x, -0.01f);  // drawn facing right
    h->Step(2);  // the copy's animation is ready a frame later: it walks in, drawn at order 70
    EXPECT_EQ(ShownClip(), "maoh_walk");
    EXPECT_EQ(SpriteAnimationPlayer::Find(maou)->sortingOrder, 70);

    h->StepSeconds(0.3);
    const float midway = maou->transform()->localPosition.x;
    // The bounds only ask that the figure has left one end and not reached the other. With even
    // speed, 0.3 of 0.5 seconds would put it near 4.5 x 0.4 = 1.8.
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 4.4f);
    // The action button is reached as a sibling of the share button, so both must stay under one
    // parent.
    TapObject(book->shareButton->transform()->parent()->Find("ActionButton")->gameObject());
    // Despite its name, isSpawning is false during the walk-in and turns true when the figure has
    // arrived; the tests below use it as the arrival flag.
    EXPECT_FALSE(book->isSpawning);
    EXPECT_EQ(book->currentAnimNo, 0);
    EXPECT_EQ(ShownClip(), "maoh_walk");

    // Together with the 0.3 seconds above this makes 0.55, just past the half second of the walk.
    h->StepSeconds(0.25);
    EXPECT_FLOAT_EQ(maou->transform()->localPosition.x, 0);
    EXPECT_TRUE(book->isSpawning);
    TapObject(book->shareButton->transform()->parent()->Find("ActionButton")->gameObject());
    EXPECT_EQ(ShownClip(), "maoh_wait2");
}

// Checks both directions: each card has a template, a status row and an icon, and each figure and
// rank that has a template and a row of its own has a card.
TEST_F(DataBookTest, EveryCardHasATemplateAndAStatusRowAndTheRowsComeInTheirOrder) {
    Open();
    // The template names come from this scene component, so it must be looked up after Open has
    // built the scene.
    auto* anim = engine::FindObjectOfType<CharaAnmations>();
    std::vector<DataBox*> boxes;
    for (GameObject* go : engine::World::Objects())
        if (auto* b = go->GetComponent<DataBox>()) boxes.push_back(b);
    // Monsters 6 x 3, heroes 7 x 6 and the Chemist's 3, Brave 2 + Wizard, Healer, Fighter,
    // Manager 2 + Manager2 + Queen, and the demon lord, partner, special figure and elf.
    EXPECT_EQ(boxes.size(), 18u + 42u + 3u + 5u + 4u + 4u);
    for (DataBox* b : boxes) {
        SCOPED_TRACE(b->gameObject()->name);
        const int rank = static_cast<int>(b->rank);
        const std::string t = anim->GetAnimationList(b->cid, rank);
        EXPECT_TRUE(!t.empty() && engine::Templates::Has(t));
        EXPECT_NE(CharacterStatus::GetStatus(b->cid, rank), nullptr);
        EXPECT_NE(b->iconImage->sprite, nullptr);
        // Open as the save has them met (a new save has met the demon lord and its partner).
        EXPECT_EQ(b->GetisOpen(), SaveDataManager::LoadCharacterCnt(b->cid, rank) > 0);
        EXPECT_EQ(b->noOpenImage->gameObject()->activeSelf(), !b->GetisOpen());
        EXPECT_NE(b->cid, CID::DUMMY);
        EXPECT_NE(b->cid, CID::Potion);
        EXPECT_NE(b->cid, CID::Hatena);
    }
    // No figure and rank with both is missing.
    std::set<std::pair<int, int>> carded;
    // Pairs of id and rank, so that the sweep below can ask for a card without going through the
    // objects again.
    for (DataBox* b : boxes) carded.insert({static_cast<int>(b->cid), static_cast<int>(b->rank)});
    // The range reaches past the elf's id 2562. A figure with an id above 2600 would not be looked
    // at here.
    for (int id = 1; id <= 2600; ++id) {
        for (int rank = 1; rank <= 6; ++rank) {
            const auto cid = static_cast<CID>(id);
            const std::string t = anim->GetAnimationList(cid, rank);
            const Status* s = CharacterStatus::GetStatus(cid, rank);
            // Figures with one record answer it for every rank; their card is rank 1.
            if (t.empty() || !engine::Templates::Has(t) || !s || (rank > 1 && s == CharacterStatus::GetStatus(cid, 1)))
                continue;
            // Reached only when the template and the row both exist and, above rank 1, the row
            // differs from that of rank 1.
            EXPECT_TRUE(carded.count({id, rank})) << id << " rank " << rank;
        }
    }
    const auto rows = DataBook::CardRows();
    // Six monster rows, seven hero rows and the Chemist's row fill indices 0 to 13, which is why
    // the Brave leads the row at index 14.
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows.front().front(), DataBook::Card(CID::Slime, 1));
    EXPECT_EQ(rows[14].front(), DataBook::Card(CID::Brave, 1));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(rows.back(), (std::vector<DataBook::Card>{{CID::Maou, 1}, {CID::Partner, 1}, {CID::Special, 1}, {CID::Elf, 1}}));
}

// Two unread figures are needed: reading the first must leave the map mark on, and reading the
// second must turn it off.
TEST_F(DataBookTest, ACardShowsItsFigureClearsItsMarkAndTheMapMarkOnlyWithTheLast) {
    Open([] {
        SaveDataManager::SaveCharacterCntUp(CID::Slime, 1);
        SaveDataManager::SaveCharacterCntUp(CID::Skelton, 1);
    });
    // Longer than the half-second walk, so the demon lord has arrived before the first card is
    // pressed.
    h->StepSeconds(0.6);
    EXPECT_TRUE(MapMark());
    ASSERT_TRUE(Box(CID::Slime, 1)->GetisOpen());
    EXPECT_TRUE(Box(CID::Slime, 1)->noLookMark->gameObject()->activeSelf());

    // A closed card ignores presses: no figure, no sound.
    TapObject(Card(CID::Kinoko, 1));
    h->Step();
    EXPECT_EQ(book->currentCharacterID, CID::Maou);
    EXPECT_EQ(Plays("button_enter"), 0);

    TapObject(Card(CID::Slime, 1));
    EXPECT_EQ(book->currentCharacterID, CID::Slime);
    EXPECT_EQ(Plays("button_enter"), 1);
    // Pressing the card changes the save as well as the mark on the card: the figure no longer
    // counts as unread.
    EXPECT_FALSE(SaveDataManager::isNoLookCheck(CID::Slime, 1));
    EXPECT_FALSE(Box(CID::Slime, 1)->noLookMark->gameObject()->activeSelf());
    EXPECT_TRUE(MapMark());  // the skeleton is still unread
    EXPECT_EQ(book->Name->text, "スライム");
    h->StepSeconds(0.6);
    // rfind with start 0 finding position 0 is a test for a prefix, so anything that follows
    // "slime1" in the name is accepted.
    EXPECT_EQ(Shown()->name.rfind("slime1", 0), 0u);
    EXPECT_EQ(Named("maou"), nullptr);  // walked off and ended

    TapObject(Card(CID::Skelton, 1));
    EXPECT_FALSE(MapMark());
    h->StepSeconds(0.6);

    // The card already shown does nothing and plays no sound.
    Audio().ClearEvents();
    // Comparing the object itself shows that the figure was not replaced by a new copy of the same
    // kind.
    GameObject* shown = Shown();
    TapObject(Card(CID::Skelton, 1));
    h->StepSeconds(0.6);
    EXPECT_EQ(Shown(), shown);
    // Still true, so no new walk-in was begun.
    EXPECT_TRUE(book->isSpawning);
    EXPECT_EQ(Plays("button_enter"), 0);
}

// The second card is pressed 0.2 seconds into the first walk-in, so for a while two figures are
// moving and only the later one may set the arrival flag.
TEST_F(DataBookTest, ASecondCardDuringAWalkInShowsTheRightFigureWithNoEarlyArrival) {
    Open([] {
        SaveDataManager::SaveCharacterCntUp(CID::Slime, 1);
        SaveDataManager::SaveCharacterCntUp(CID::Skelton, 1);
    });
    h->StepSeconds(0.6);
    TapObject(Card(CID::Slime, 1));
    GameObject* slime = Shown();
    h->StepSeconds(0.2);
    TapObject(Card(CID::Skelton, 1));
    GameObject* skelton = Shown();
    ASSERT_NE(slime, skelton);
    const float slimeX = slime->transform()->localPosition.x;
    // The slime's walk-in would have ended here; only the skeleton's arrival counts.
    h->StepSeconds(0.3);
    EXPECT_FALSE(book->isSpawning);
    EXPECT_LT(slime->transform()->localPosition.x, slimeX);  // it walks off, not on
    // Now 0.6 seconds since the skeleton's card, so its own walk is complete.
    h->StepSeconds(0.3);
    EXPECT_TRUE(book->isSpawning);
    EXPECT_EQ(Shown(), skelton);
    EXPECT_FLOAT_EQ(skelton->transform()->localPosition.x, 0);
    EXPECT_EQ(Named("slime1"), nullptr);
    EXPECT_EQ(book->currentCharacterID, CID::Skelton);
}

// Presses through the action list for each case. The first two cases go a full round and end on
// the clip they began with; the last two only go far enough to pass the place of the special clip,
// between attack and down.
TEST_F(DataBookTest, ActionsPlayTheFiguresClipsInOrderSkipTheForbiddenOnesAndWrapAround) {
    struct Case {
        const char* what;
        CID cid;
        bool braveJoined;
        std::vector<std::string> clips;  // one a press, the last one after the wrap
    };
    const std::vector<Case> cases = {
        {"the demon lord (no Walk2, Walk3)", CID::Maou, false,
         {"maoh_wait2", "maoh_Wait3", "maoh_sit", "maoh_appe", "maoh_attack", "maoh_special", "maoh_down", "maoh_eat",
          "maoh_sleep", "maoh_chair_wait", "maoh_chair_talk", "maoh_chair_akire", "maoh_chair_kirakira", "maoh_angry",
          "maoh_smile", "maoh_cry", "maoh_aseri", "maoh_victory", "maoh_escape", "maoh_wait", "maoh_walk", "maoh_wait2"}},
        {"the Brave before joining (no Special)", CID::Brave, false,
         {"yusya_wait2", "yusya_Wait3", "yusya_sit", "yusya_appe", "yusya_attack", "yusya_down", "yusya_sleep",
          "yusya_angry", "yusya_smile", "yusya_cry", "yusya_aseri", "yusya_victory", "yusya_escape", "yusya_wait",
          "yusya_walk", "yusya_walk2", "yusya_walk3", "yusya_wait2"}},
        {"the Brave joined", CID::Brave, true,
         {"yusya_wait2", "yusya_Wait3", "yusya_sit", "yusya_appe", "yusya_attack", "yusya_special", "yusya_down"}},
        {"the Wizard (never its Special)", CID::Wizard, true,
         {"magic_wait2", "magic_Wait3", "magic_sit", "magic_appe", "magic_attack", "magic_down", "magic_sleep"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Open([&] {
            // The joining is saved before the cards start, like any other state a case needs.
            if (c.braveJoined) SaveDataManager::SaveJoinBraveParty(Constants::SkillType::Brave);
        });
        // Called directly instead of through a card, so the figure need not have been met in the
        // save.
        book->SpawnCharacter(c.cid, 1);
        h->StepSeconds(0.6);
        // Actions are ignored until the arrival, so without this check a slow walk-in would show
        // up as wrong clips.
        ASSERT_TRUE(book->isSpawning);
        for (size_t i = 0; i < c.clips.size(); ++i) {
            book->OnActionChange();
            EXPECT_EQ(ShownClip(), c.clips[i]) << "press " << i + 1;
            // An action picked in the book keeps looping until the next press.
            EXPECT_EQ(SpriteAnimationPlayer::Find(Shown())->RemainingPlays(), SpriteAnimationPlayer::kLooping);
        }
    }
}

TEST_F(DataBookTest, AFigureWithNoPlayableActionStopsAfterTwentyTwoTriesAndKeepsItsAnimation) {
    // Only the list's last entry would play: 22 tries never reach it.
    RegisterOneClipFigure("elf_walk3_only", "elf_walk3");
    Open();
    // The name must be changed before the spawn, which looks the template up by it.
    engine::FindObjectOfType<CharaAnmations>()->Elf = "elf_walk3_only";
    book->SpawnCharacter(CID::Elf, 1);
    h->StepSeconds(0.6);
    ASSERT_TRUE(book->isSpawning);
    for (int press = 0; press < 3; ++press) {
        book->OnActionChange();
        // Empty from the start, as the template has no clip for walking in either.
        EXPECT_EQ(ShownClip(), "");
        EXPECT_EQ(book->currentAnimNo, 0);  // 22 tries and one more entry: round to the start
    }
}

TEST_F(DataBookTest, ShareHidesTheButtonWhileTheCaptureIsReadShowsItAgainAndKeepsNothing) {
    Open();
    h->StepSeconds(0.6);
    struct Seen {
        bool buttonActive = true;
        int width = 0, height = 0;
        size_t bytes = 0;
        std::string text;
    };
    std::vector<Seen> seen;
    // The observer notes the button's state during the capture itself. Afterwards the button is
    // active again, so this is the one moment when its hiding can be seen.
    book->shareObserver = [&](const engine::Picture& p, const std::string& text) {
        seen.push_back({book->shareButton->activeSelf(), p.width, p.height, p.rgb.size(), text});
    };
    // Taken after the opening and right before the press, so only files left by the sharing could
    // make a difference.
    const auto before = FilesBelow(h->dataDir());
    TapObject(book->shareButton.get());
    h->Step(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].buttonActive);
    EXPECT_EQ(seen[0].width, 420);
    EXPECT_EQ(seen[0].height, 380);
    // Three bytes a pixel with no padding between rows: 420 x 380 x 3 = 478800.
    EXPECT_EQ(seen[0].bytes, 420u * 380u * 3u);
    EXPECT_EQ(seen[0].text, book->Message->text + "\r\n\r\n#Quibblepot #キブルポット");
    // Without this, an empty message would pass the comparison above with the tags alone.
    EXPECT_FALSE(book->Message->text.empty());
    EXPECT_TRUE(book->shareButton->activeSelf());
    EXPECT_EQ(FilesBelow(h->dataDir()), before);
    EXPECT_EQ(Plays("button_enter"), 1);  // the popup-open sound

    // The big figures are captured through the large area.
    EXPECT_EQ(book->ShareRect(CID::Dragon), book->screenShotRectBig.get());
    EXPECT_EQ(book->ShareRect(CID::Manager2), book->screenShotRectBig.get());
    EXPECT_EQ(book->ShareRect(CID::Slime), book->screenShotRect.get());
}

// Below a tenth the cover's alpha is the position divided by 0.1, so 0.05 gives 0.5 and 0.08 gives
// 0.8; from a tenth up it stays at 1.
TEST_F(DataBookTest, TheCoverFollowsTheScrollUpToATenthAndStaysFullUntilBackAtATenth) {
    Open();
    // The steps form one sequence and their order matters. The final jump from 0.5 to 0.09 leaves
    // the full state without stopping at a tenth on the way.
    const std::vector<std::pair<float, float>> steps = {
        {0.5f, 1}, {0.1f, 1}, {0.05f, 0.5f}, {0.0f, 0}, {0.08f, 0.8f}, {0.1f, 1}, {0.12f, 1}, {0.5f, 1}, {0.09f, 0.9f},
    };
    EXPECT_TRUE(book->isVisHide);
    for (auto [pos, alpha] : steps) {
        SCOPED_TRACE(pos);
        book->sRect->SetVerticalNormalizedPosition(pos);
        h->Step();
        // Confirms that the scroll view kept the position through the frame, so the alpha is
        // compared against the right place.
        EXPECT_NEAR(book->sRect->verticalNormalizedPosition(), pos, 1e-4);
        EXPECT_NEAR(book->scrollHide->color.a, alpha, 1e-3);
    }
}

TEST_F(DataBookTest, BadCardsStayClosedOrShowEmptyTextsWithALogLine) {
    Open([] {
        // The slime's first look is gone from the scene; the elf's record from the table.
        engine::FindObjectOfType<CharaAnmations>()->Slime1 = "";
        // The slime counts as met, so the missing template is the only thing that can keep its
        // card closed.
        SaveDataManager::SaveCharacterCntUp(CID::Slime, 1);
    });
    EXPECT_FALSE(Box(CID::Slime, 1)->GetisOpen());
    EXPECT_TRUE(Box(CID::Slime, 1)->noOpenImage->gameObject()->activeSelf());
    h->StepSeconds(0.6);
    TapObject(Card(CID::Slime, 1));
    EXPECT_EQ(book->currentCharacterID, CID::Maou);

    // Removed only after the start, since this part is about spawning a figure whose row is gone.
    CharacterStatus::ElfData.reset();
    // Cleared so that the line found below must come from this spawn.
    h->ClearLogs();
    book->SpawnCharacter(CID::Elf, 1);
    EXPECT_EQ(book->Name->text, "");
    EXPECT_EQ(book->Message->text, "");
    EXPECT_TRUE(h->HasLog("no Status row for character 2562"));
    h->StepSeconds(0.6);
    // The missing row costs only the texts: the figure still walks in and arrives.
    EXPECT_TRUE(book->isSpawning);
}

// ----- on the map -----

class DataBookOnMapTest : public ScreensTest {};

// The Maou and the Brave are set as looked at, while both slimes and the Knight stay unread; those
// keep the new mark on the button lit.
TEST_F(DataBookOnMapTest, TheMapsDataButtonOpensTheBookWithTheDemonLord) {
    h->Boot("Select");
    SaveDataManager::SaveCharacterCntUp(CID::Slime, 1);
    SaveDataManager::SaveCharacterCntUp(CID::Slime, 2);
    SaveDataManager::SaveCharacterCntUp(CID::Knight, 1);
    SaveDataManager::SaveCharacterCntUp(CID::Brave, 1);
    SaveDataManager::SaveCharacterCntUp(CID::Maou, 1);
    SaveDataManager::SetLookedCharacter(CID::Maou, 1);
    SaveDataManager::SetLookedCharacter(CID::Brave, 1);
    h->StepSeconds(4);  // the scene's fade and opening
    // The argument true includes inactive objects. The book is inactive until its button is
    // pressed and would not be found otherwise.
    auto* book = engine::FindObjectOfType<DataManager>(true);
    ASSERT_NE(book, nullptr);
    GameObject* button = Named("DataModeButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Named("NewMark", button)->activeSelf());
    EXPECT_FALSE(book->gameObject()->activeInHierarchy());

    TapObject(button);
    // Waits for the figure as well as for the active book, because the checks below read both.
    ASSERT_TRUE(h->StepUntil([&] { return book->gameObject()->activeInHierarchy() && book->currentCharacter; }, 90));
    EXPECT_EQ(book->currentCharacterID, CID::Maou);
    EXPECT_TRUE(book->myCanvas->enabled());
    ASSERT_TRUE(h->StepUntil([&] { return book->isSpawning; }, 60));
    // Two presses after the arrival take the demon lord to his second action, maoh_Wait3, for the
    // picture.
    book->OnActionChange();
    book->OnActionChange();
    h->StepSeconds(2);  // the wipe opens
    Screenshot("QP_DATABOOK_PNG", "databook.png");
}

}  // namespace
