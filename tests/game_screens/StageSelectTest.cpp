// The stage selection of the map scene: unlocks and area openings on return from a battle,
// the stage-start popup, the start itself and the mode wipe.
#include "SelectFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Time.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/tables/PowerUpData.h"

namespace {

using CID = Constants::CharacterID;

// Most of these tests prepare a save as a battle would leave it, open the scene and check what
// plays and in which order. A stage saved as Clear is newly cleared and sets off an unlock or an
// area opening; StageOpend marks one whose opening was already shown.
class StageSelectTest : public SelectFixture {
protected:
    static std::string CounterText(const StageSelectManager* c) { return c->shojiMP->magicPowerText->text; }
    // The attention mark has no flag to ask, so a running tween on its transform stands for it.
    bool AttentionPlays() const { return engine::Tweens::IsTweening(idle->UIExcl->transform()); }
    // Returning from a battle that gained `gain` with `money` saved in all.
    static void Returned(uint32_t money, uint32_t gain) {
        // `money` already contains the gain. The counter starts at the difference, 500 - 100 =
        // 400, and counts the rest up later.
        SaveDataManager::GotMagicPower(money);
        Main::prevGotMP = gain;
    }
};

TEST_F(StageSelectTest, AFirstClearUnlocksTheNextButtonBehindADimmerThenTheGainAndTheAttentionPlay) {
    Open([] {
        ClearUpTo(1, 3, CS::Clear);  // stage 1-3 just cleared for the first time
        Returned(500, 100);
    });
    EXPECT_EQ(SaveDataManager::LoadToClearStage(1, 3), CS::StageOpend);  // saved at once
    EXPECT_TRUE(panel->isOpenNewStage);
    // A clear of 1-3 unlocks just the button after it: stage 3 was open before and stage 5 keeps
    // its lock picture.
    EXPECT_EQ(panel->stage4->currentAnimCheck, SpriteLockChange::AnimCheck::UnlockStart);
    EXPECT_EQ(panel->stage3->currentAnimCheck, SpriteLockChange::AnimCheck::None);
    EXPECT_EQ(panel->stage5->lockSprite, panel->stage5->gameObject()->GetComponent<engine::Image>()->sprite);
    EXPECT_TRUE(panel->blackBackGround->gameObject()->activeSelf());
    // The raised sorting order lasts as long as the unlock; the canvas must return to
    // prevLayerCanvas afterwards.
    EXPECT_EQ(panel->layerChangeCanvas->sortingOrder, 300);
    EXPECT_EQ(CounterText(ctl), "400");  // the gain waits

    h->StepSeconds(2.5);  // the punch (from 1 s to 1.8 s) is over, the unlock figure plays
    EXPECT_EQ(Plays("ui_key_open"), 1);
    // The panel refuses touches by switching off the raycast targets of its images, so the tap
    // below goes through the real touch path instead of calling the button.
    for (const auto& img : panel->buttonImages) EXPECT_FALSE(img->raycastTarget);
    TapObject(panel->stage1->gameObject());  // the panel takes no touches yet
    EXPECT_FALSE(panel->isOpenPop);
    EXPECT_EQ(CounterText(ctl), "400");
    EXPECT_FALSE(AttentionPlays());

    // The dimmer going off marks the end of the unlock. Button picture, canvas order and touches
    // must all be restored in that same step.
    ASSERT_TRUE(h->StepUntil([&] { return !panel->blackBackGround->gameObject()->activeSelf(); }, 150));
    EXPECT_EQ(panel->stage4->currentAnimCheck, SpriteLockChange::AnimCheck::None);
    EXPECT_EQ(panel->stage4->baseSprite, panel->stage4->gameObject()->GetComponent<engine::Image>()->sprite);
    EXPECT_EQ(panel->layerChangeCanvas->sortingOrder, panel->prevLayerCanvas);
    for (const auto& img : panel->buttonImages) EXPECT_TRUE(img->raycastTarget);
    // The attention mark starts one step after the unlock has ended, and the counter needs about a
    // second more to get from 400 to 500.
    h->Step();
    EXPECT_TRUE(AttentionPlays());
    h->StepSeconds(1.1);
    EXPECT_EQ(CounterText(ctl), "500");
}

TEST_F(StageSelectTest, AFirstClearOfAStageFiveOpensTheNextAreaOnceWithInputLocked) {
    Open([] {
        ClearUpTo(2, 5, CS::Clear);
        // The map stands on the area just finished; the opening then leads from it to area 3.
        SaveDataManager::SaveToPrevArea(2);
        Returned(900, 300);
    });
    EXPECT_EQ(SaveDataManager::LoadToClearStage(2, 5), CS::StageOpend);  // saved at once
    // Reserve means that the opening is waiting and has not begun, but touches are locked already,
    // so the player cannot walk off in between.
    EXPECT_EQ(map->areaOpenStat, SelectMap::AreaOpenStat::Reserve);
    EXPECT_EQ(map->nextArea, 3);
    EXPECT_TRUE(map->isNoTouch);
    EXPECT_EQ(CounterText(ctl), "600");
    EXPECT_FALSE(AttentionPlays());

    h->StepSeconds(2.0);  // the pause, the look at the bridge and its building
    EXPECT_EQ(map->areaOpenStat, SelectMap::AreaOpenStat::Animing);
    EXPECT_EQ(Plays("drop_iron"), 1);
    EXPECT_TRUE(map->isNoTouch);
    map->OnMapTap();  // taps and drags do nothing while the area opens
    EXPECT_FALSE(map->isMapTap);
    EXPECT_EQ(CounterText(ctl), "600");

    // Back at None, the map and the panel have both moved on to the new area and the touch lock is
    // gone. The counter is checked after this, as the gain of 300 waits for the opening.
    ASSERT_TRUE(h->StepUntil([&] { return map->areaOpenStat == SelectMap::AreaOpenStat::None; }, 200));
    EXPECT_EQ(map->currentArea, 3);
    EXPECT_FALSE(map->isNoTouch);
    EXPECT_EQ(panel->currentAreaNo, 3);
    h->StepSeconds(1.1);
    EXPECT_EQ(CounterText(ctl), "900");
    EXPECT_FALSE(AttentionPlays());  // not during this visit

    // The next visit does not open it again.
    h->LoadScene("Select");
    h->Step();
    // Loading the scene again destroyed the map that the fixture points to, so the new one is
    // looked up and `map` must not be used from here on.
    auto* again = engine::FindObjectOfType<SelectMap>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->areaOpenStat, SelectMap::AreaOpenStat::None);
    EXPECT_FALSE(again->isNoTouch);
}

TEST_F(StageSelectTest, AStageButtonOpensTheStartPopupWithItsRewardTimeAndEnemiesAndTheArrowsStopAtTheEnds) {
    Open([] { ClearUpTo(1, 2); });  // stages 1 to 3 can be chosen
    TapObject(panel->stage2->gameObject());
    h->Step(2);  // the controller asks the popup, which takes the stage on its next step
    ASSERT_TRUE(pop->isActive);
    EXPECT_EQ(pop->nextArea, 1);
    EXPECT_EQ(pop->nextStage, 2);
    EXPECT_FALSE(map->isActive());
    EXPECT_EQ(pop->MagicPowerText->text, std::to_string(EnemySpawnData::ClearGotMP(1, 2)));
    EXPECT_EQ(pop->TimeText->text, std::to_string(EnemySpawnData::ClearTime(1, 2)));
    auto enemies = PopSelectStart::StageEnemies(1, 2);
    ASSERT_FALSE(enemies.empty());
    // Character and number together pick the icon, so both come from the list. Slots after the
    // last enemy must be empty and not keep an older picture.
    for (size_t k = 0; k < pop->icons.size(); ++k) {
        const engine::SpritePtr& shown = pop->icons[k]->sRenderer->sprite;
        if (k < enemies.size())
            EXPECT_EQ(shown, pop->icons[k]->IconOf(enemies[k].first, CharacterIcon::FACE::Normal, enemies[k].second)) << k;
        else
            EXPECT_EQ(shown, nullptr) << k;
    }

    struct ArrowTap {
        bool toRight;
        int stage;
        float left, right;
    };
    // Starting from stage 2, the right arrow stops at 3, the last stage that can be chosen, and
    // not at 5. The left arrow stops at 1. An arrow that leads nowhere is faded to 0.3, and a
    // second tap on it changes nothing.
    const ArrowTap taps[] = {
        {true, 3, 1, 0.3f}, {true, 3, 1, 0.3f}, {false, 2, 1, 1}, {false, 1, 0.3f, 1}, {false, 1, 0.3f, 1},
    };
    for (const ArrowTap& s : taps) {
        if (s.toRight)
            pop->OnStageRight();
        else
            pop->OnStageLeft();
        h->Step();
        EXPECT_EQ(pop->nextStage, s.stage);
        EXPECT_FLOAT_EQ(pop->LeftArrow->color.a, s.left);
        EXPECT_FLOAT_EQ(pop->RightArrow->color.a, s.right);
    }
    // A locked stage is refused.
    panel->StartStage(4);
    // Stage 4 stays closed until 1-3 is cleared, so the request must not open the popup.
    EXPECT_FALSE(panel->isOpenPop);
}

TEST_F(StageSelectTest, EnemyIconsKeepFirstAppearancesAndAddTheManagerAfterABraveBossInAreaFive) {
    Open([] { ClearAll(); });
    // Entries 2 and 3 are the same knight with the same number and give one icon; entry 5 differs
    // in its number and gets its own. Entry 4 is left unset and adds nothing.
    EnemySpawns rec;
    rec.ENa1 = CID::Brave;
    rec.Ra1 = 1;
    rec.ENa2 = CID::Knight;
    rec.Ra2 = 1;
    rec.ENa3 = CID::Knight;
    rec.Ra3 = 1;
    rec.ENa5 = CID::Knight;
    rec.Ra5 = 2;
    rec.ENa6 = CID::Nabe;  // a figure without a face icon
    rec.Ra6 = 1;
    // The same record goes into 5-5 and 4-5, so the extra manager in the first list can come from
    // the area alone.
    EnemySpawnData::StageAreaData[Constants::GetStageCnt(5, 5)] = rec;
    EnemySpawnData::StageAreaData[Constants::GetStageCnt(4, 5)] = rec;
    using P = std::pair<CID, int>;
    EXPECT_EQ(PopSelectStart::StageEnemies(5, 5),
              (std::vector<P>{{CID::Brave, 1}, {CID::Knight, 1}, {CID::Knight, 2}, {CID::Nabe, 1}, {CID::Manager1, 2}}));
    EXPECT_EQ(PopSelectStart::StageEnemies(4, 5),
              (std::vector<P>{{CID::Brave, 1}, {CID::Knight, 1}, {CID::Knight, 2}, {CID::Nabe, 1}}));

    // The popup shows them in order; the figure without an icon leaves its slot empty.
    pop->OpenSelectStart(5, 5);
    h->Step();
    const auto& icons = pop->icons;
    EXPECT_EQ(icons[0]->sRenderer->sprite, icons[0]->IconOf(CID::Brave, CharacterIcon::FACE::Normal, 1));
    EXPECT_EQ(icons[2]->sRenderer->sprite, icons[2]->IconOf(CID::Knight, CharacterIcon::FACE::Normal, 2));
    // The empty slot is not closed up: the manager stays in slot 4, its place in the list.
    EXPECT_EQ(icons[3]->sRenderer->sprite, nullptr);
    EXPECT_EQ(icons[4]->sRenderer->sprite, icons[4]->IconOf(CID::Manager1, CharacterIcon::FACE::Normal, 2));
    EXPECT_EQ(icons[5]->sRenderer->sprite, nullptr);
    EXPECT_TRUE(h->HasLog("its slot stays empty"));
}

TEST_F(StageSelectTest, CallbacksOfObjectsGoneWithTheSceneDoNothing) {
    PowerUpData::Load();
    Open([] {
        // The setup makes several animations possible at once: an unlock of the panel, a walk from
        // area 4 and money enough for the shop.
        ClearAll();
        SaveDataManager::SaveToClearStage(1, 2, CS::Clear);  // an unlock runs
        SaveDataManager::SaveToPrevArea(4);
        SaveDataManager::GotMagicPower(100000);
    });
    map->MoveToArea(5);                    // a walk with its step callbacks
    shop->powCards[0]->OnCardTap();        // the bat's flight
    idle->OnStartIdle();
    // An idle period lasts 3600 seconds, so 4000 put the clock past its end and the reward is
    // ready when the popup opens.
    engine::Time::AdvanceSystemClock(4000);
    ctl->OnOpenIdle();
    h->StepSeconds(2.5);
    idle->OnIdleEnd();                     // coins in flight
    h->Step(5);
    h->LoadScene("Title");
    // Three seconds give tweens and delayed calls left from the old scene time to fire. The point
    // of the test is to get through them without touching destroyed objects; the last check merely
    // confirms that the map is gone.
    h->StepSeconds(3);
    EXPECT_EQ(engine::FindObjectOfType<SelectMap>(true), nullptr);
}

TEST_F(StageSelectTest, TheOptionsPopupOpensClosesAndIsClosedAtOnceByAModeChange) {
    Open([] { ClearUpTo(1, 3); });
    using OM = StageSelectManager::OptionMode;
    ctl->OpenOptionMode();
    EXPECT_EQ(ctl->currentOption, OM::OpenTween);
    // The option state changes within the call, while the map is switched off in the next step.
    h->Step();
    EXPECT_FALSE(map->isActive());
    ASSERT_TRUE(h->StepUntil([&] { return ctl->currentOption == OM::Active; }, 30));
    ctl->CloseOption();
    ASSERT_TRUE(h->StepUntil([&] { return ctl->currentOption == OM::None; }, 30));
    EXPECT_TRUE(map->isActive());
    EXPECT_FALSE(ctl->popOption->animationPop->activeSelf());

    ctl->OpenOptionMode();
    ASSERT_TRUE(h->StepUntil([&] { return ctl->currentOption == OM::Active; }, 30));
    ctl->OpenDataMode();
    // 0.4 s is just past the middle of the wipe, where the screens are exchanged. By then the
    // options must be fully closed, without waiting for their own closing animation.
    h->StepSeconds(0.4);
    EXPECT_EQ(ctl->currentOption, OM::None);
    EXPECT_FALSE(ctl->popOption->animationPop->activeSelf());
    EXPECT_TRUE(ctl->popDataBox->gameObject()->activeSelf());
    // The book opened: its canvas on and the demon lord walking in.
    EXPECT_TRUE(ctl->popDataBox->myCanvas->enabled());
    EXPECT_TRUE(ctl->popDataBox->currentCharacter);
    EXPECT_EQ(ctl->popDataBox->currentCharacterID, Constants::CharacterID::Maou);
}

TEST_F(StageSelectTest, StartGoesToTheBattleOrTheStoryAndSavesTheAreaAStartDuringTheCloseDoesNothing) {
    struct Case {
        const char* what;
        uint8_t stage;
        bool watched, skip;
        const char* scene;
    };
    // The battle starts directly when the stage has no story, or when the story was watched and
    // skipping is on. An unwatched story is shown even with the skip option set.
    const Case cases[] = {
        {"a stage without a story", 2, false, false, "Game"},
        {"a story not yet watched", 1, false, true, "Story"},
        {"a watched story without the skip option", 1, true, false, "Story"},
        {"a watched story with the skip option", 1, true, true, "Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Open([&] {
            ClearUpTo(1, 5);  // area 2 open, the map on area 1
            if (c.watched) SaveDataManager::SaveToStoryCheck(2, Constants::StagenoToStoryno(c.stage), Constants::StoryFlg::Watched);
            SaveDataManager::SaveToIsStorySkip(c.skip);
        });
        pop->OpenSelectStart(2, c.stage);
        h->Step();
        ASSERT_EQ(pop->nextStage, c.stage);
        pop->OnGameStart();
        // The name is read without a step in between, so the start must have asked for the scene
        // change within the call.
        EXPECT_EQ(Fade()->GetSceneName(), c.scene);
        EXPECT_EQ(Main::currentArea, 2);
        EXPECT_EQ(Main::currentStage, c.stage);
        // The map was on area 1, so a saved 2 can come only from this start.
        EXPECT_EQ(SaveDataManager::LoadToPrevArea(), 2);
    }

    Restart();
    Open([] { ClearUpTo(1, 2); });
    const uint8_t prevArea = SaveDataManager::prevPlayStage;
    pop->OpenSelectStart(1, 2);
    h->Step();
    pop->OnClosePop();
    h->Step(2);  // the popup is still closing
    // Makes sure the popup is still in its closing animation; once closed, the start below would
    // test another case.
    ASSERT_TRUE(pop->popAnim->isClosing());
    pop->OnGameStart();
    EXPECT_EQ(Fade()->GetSceneName(), "");
    EXPECT_EQ(SaveDataManager::prevPlayStage, prevArea);
    EXPECT_EQ(Main::currentStage, 1);  // untouched: no stage 0-0 was set

    // A stage that does not exist is not shown.
    pop->OpenSelectStart(9, 1);
    h->Step(10);
    // Areas run from 1 to 8, so the request for 9-1 is refused and nextArea keeps its 0.
    EXPECT_EQ(pop->nextArea, 0);
    EXPECT_TRUE(h->HasLog("stage 9-1 does not exist"));
}

TEST_F(StageSelectTest, TheWipeSwitchesTheScreensAtItsMiddleAndTheModeAtItsEndAndAsksForTheBanner) {
    Open([] {
        ClearUpTo(1, 3);
        // This flag shows the mark for new shop entries; the switch to the shop clears both.
        SaveDataManager::SetisNewShopList(true);
    });
    EXPECT_TRUE(ctl->powUpNoLookMark->gameObject()->activeSelf());
    // Logs from opening the scene are dropped, so a banner request found below belongs to this
    // mode change.
    h->ClearLogs();
    ctl->OpenPowerupMode();
    h->Step(8);  // 0.27 s
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(map->gameObject()->activeSelf());
    EXPECT_TRUE(ctl->screenMask->activeSelf());
    EXPECT_FALSE(h->HasLog("Show Banner ad"));
    // 8 steps are 0.27 s and 10 are 0.33 s, so the exchange of the screens at 0.3 s falls between
    // the two groups of checks.
    h->Step(2);  // past 0.3 s
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(map->gameObject()->activeSelf());
    EXPECT_TRUE(h->HasLog("Show Banner ad"));
    EXPECT_FALSE(SaveDataManager::GetisNewShopList());
    EXPECT_FALSE(ctl->powUpNoLookMark->gameObject()->activeSelf());
    // The new screen is already visible, but currentMode names the old one until the wipe has
    // ended. Code that depends on the mode must allow for this gap of more than 0.7 s.
    EXPECT_EQ(ctl->currentMode, StageSelectManager::SelectMode::Select);
    h->Step(22);  // 1.07 s: the pause is over, the opening runs
    EXPECT_EQ(ctl->currentMode, StageSelectManager::SelectMode::Select);
    // 35 steps in all, about 1.17 s: the mode changes between 1.07 s and here, together with the
    // removal of the mask that covers the screen.
    h->Step(3);
    EXPECT_EQ(ctl->currentMode, StageSelectManager::SelectMode::PowerUp);
    EXPECT_FALSE(ctl->screenMask->activeSelf());
    // A second request for the shown mode does nothing.
    ctl->OpenPowerupMode();
    EXPECT_FALSE(ctl->isModeChange);
}

}  // namespace
