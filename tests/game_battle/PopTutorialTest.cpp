/*
 * Drives the battle tutorial popup page by page and checks which page is shown, which tutorials
 * are saved as done and when the whole is over. The fixture builds the popup by hand from a dimmer
 * and four pages. A page is opened with TutorialOpen, must finish growing before its end call
 * counts, and then needs some steps to close before the next page or the end follows. Hence the
 * tests step between calls instead of pressing straight on.
 */
#include <algorithm>

#include "game_common/FlowTest.h"
#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/PopTutorial.h"
#include "game/common/state/SaveDataManager.h"

namespace {

using TNo = TutorialManager::TutorialNo;

class PopTutorialTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        auto* root = engine::GameObject::Create("PopTutorial");
        tutorial = root->AddComponent<PopTutorial>();
        auto* dim = engine::GameObject::Create("BlackBG", root->transform())->AddComponent<engine::SpriteRenderer>();
        // This alpha is what the fade must reach: opening starts it from 0 and brings it back to
        // 0.6.
        dim->color = engine::Color(0, 0, 0, 0.6f);
        tutorial->BlackBG = dim;
        engine::Ref<engine::GameObject>* pages[] = {&tutorial->Battle1, &tutorial->Battle2, &tutorial->Battle3,
                                                    &tutorial->Battle4};
        for (auto* page : pages) {
            auto* go = engine::GameObject::Create("Page", root->transform());
            // A scale other than 1 shows that a page grows to the size it was given, not to a
            // fixed one.
            go->transform()->localScale = {1.5f, 1.5f, 1};
            *page = go;
        }
        tutorial->soundM = MakeSound(Constants::SCENE::Game);
        // One step lets the popup start and hide its parts before a test looks at them. The sounds
        // are cleared afterwards so that counts begin at zero.
        h.Step();
        Audio().ClearEvents();
    }
    static bool Done(TNo n) { return SaveDataManager::isTutorialEnd(n); }
    // Counts over everything played since the last clear, so the figure adds up across pages: 1
    // after the first page, 2 after the second.
    static int OkSounds() {
        auto p = Played();
        return static_cast<int>(std::count(p.begin(), p.end(), "button_enter"));
    }

    PopTutorial* tutorial = nullptr;
};

TEST_F(PopTutorialTest, TheFirstPageLeadsToTheSecondThenTheTutorialEnds) {
    EXPECT_FALSE(tutorial->BlackBG->enabled());
    EXPECT_FALSE(tutorial->Battle1->activeSelf());
    EXPECT_FALSE(tutorial->Battle4->activeSelf());

    tutorial->TutorialOpen(TNo::BattleStart1);
    EXPECT_TRUE(tutorial->Battle1->activeSelf());
    EXPECT_TRUE(tutorial->BlackBG->enabled());
    EXPECT_EQ(tutorial->BlackBG->color.a, 0);
    tutorial->OnBattle1TutorialEnd();  // still growing: ignored
    EXPECT_FALSE(Done(TNo::BattleStart1));
    h.Step(10);
    EXPECT_FLOAT_EQ(tutorial->Battle1->transform()->localScale.x, 1.5f);
    EXPECT_NEAR(tutorial->BlackBG->color.a, 0.6f, 1e-5f);

    // A double tap marks the page once and sounds once.
    tutorial->OnBattle1TutorialEnd();
    tutorial->OnBattle1TutorialEnd();
    EXPECT_TRUE(Done(TNo::BattleStart1));
    EXPECT_EQ(OkSounds(), 1);
    // The closing page must be gone and the next one up within these steps, and the tutorial is
    // not over in between.
    h.Step(7);
    EXPECT_FALSE(tutorial->Battle1->activeSelf());
    EXPECT_TRUE(tutorial->Battle2->activeSelf());
    EXPECT_FALSE(tutorial->isTutorialEnd());
    h.Step(10);
    EXPECT_NEAR(tutorial->BlackBG->color.a, 0.6f, 1e-5f);  // the dimmer fades in only once

    tutorial->OnBattle2TutorialEnd();
    EXPECT_TRUE(Done(TNo::BattleStart2));
    h.Step(7);
    EXPECT_FALSE(tutorial->Battle2->activeSelf());
    EXPECT_TRUE(tutorial->isTutorialEnd());
    EXPECT_EQ(OkSounds(), 2);
}

TEST_F(PopTutorialTest, TheMergePageLeadsToTheSkillPageOnlyWhenASkillCanBeUsedAndItIsNotDone) {
    struct Case {
        bool joined, skillDone, page4;
    };
    // The skill page needs a joined party member and a skill tutorial not yet done. The first case
    // has both and opens it; the second lacks the member, the third has done the tutorial already,
    // and both end at once.
    for (auto c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        // Joining only adds to this data, so it is zeroed first; otherwise the member from the
        // first case would still count in the second.
        SaveDataManager::braveSkillData.assign(SaveDataManager::braveSkillData.size(), 0);
        if (c.joined) SaveDataManager::SaveJoinBraveParty(Constants::SkillType::Brave);
        SaveDataManager::tutorialFlgs[static_cast<size_t>(TNo::BeginSkill)] = c.skillDone ? 1 : 0;
        // The case before left the tutorial ended, so the flag is lowered for the check below to
        // mean something.
        tutorial->misTutorialEnd = false;

        tutorial->TutorialOpen(TNo::BeginMonsterMarge);
        // Without these steps the page would still be growing and the end call would be ignored.
        h.Step(10);
        tutorial->OnBeginMonsterMargeTutorialEnd();
        h.Step(7);
        EXPECT_TRUE(Done(TNo::BeginMonsterMarge));
        EXPECT_FALSE(tutorial->Battle3->activeSelf());
        EXPECT_EQ(tutorial->Battle4->activeSelf(), c.page4);
        EXPECT_EQ(tutorial->isTutorialEnd(), !c.page4);
        // With no skill page the tutorial has already ended, so there is nothing more to press.
        if (!c.page4) continue;
        h.Step(10);
        tutorial->OnBeginSkillTutorialEnd();
        h.Step(7);
        EXPECT_TRUE(Done(TNo::BeginSkill));
        EXPECT_FALSE(tutorial->Battle4->activeSelf());
        EXPECT_TRUE(tutorial->isTutorialEnd());
    }
}

TEST_F(PopTutorialTest, OnlyPagesOneToFourOpen) {
    // Takes named tutorials that have no page here and the bare numbers 0 and 5 on either side of
    // the page range. They share one popup, so a single wrong opening would show in the checks
    // after the loop.
    for (auto n : {TNo::Prologue, TNo::ChallengeOpen, static_cast<TNo>(0), static_cast<TNo>(5)})
        tutorial->TutorialOpen(n);
    EXPECT_FALSE(tutorial->isActive);
    EXPECT_FALSE(tutorial->isClickWait);
    EXPECT_FALSE(tutorial->BlackBG->enabled());
}

}  // namespace
