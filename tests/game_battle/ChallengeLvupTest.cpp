/*
 * Follows a level-up from the experience bar to the chosen card and back into battle. GainExp
 * fills the bar and waits for the cards, a fling selects one, and the popup applies it, closes and
 * lets the battle go on with the surplus experience in the next bar. Other tests call the dealing
 * and bar methods directly to check offers, labels and fill, and a replaceable video plug-in
 * decides whether paid rerolls are possible. FlatExp(10) keeps the arithmetic simple: every level
 * costs 10.
 */
#include <cmath>

#include "ChallengeFixture.h"
#include "game/battle/board/PotHPManager.h"
#include "game/battle/characters/CharacterController.h"
#include "game/common/tables/PowerUpData.h"
#include "game/framework/GameAdManager.h"
#include "game/framework/ZendriksAdMgr.h"
#include "game/framework/ZendriksAdPCStub.h"
#include "game/framework/ZendriksZDADSDKAndroid.h"

namespace {

using ST = Constants::SkillType;

// The video plug-in with a readiness the test sets; a shown video always succeeds.
class ReadyVideo : public ZendriksZDADSDKAndroid {
public:
    bool ready = true;
    // Counts each request, including one refused because no video is ready.
    int shows = 0;
    bool IsVideoAdAvaliable() override { return ready; }
    // The callback runs before this returns, so a reroll paid with a video needs no waiting for
    // the video itself. Either callback may be empty and is then skipped.
    void ShowRewardAd(Callback success, Callback failure) override {
        ++shows;
        if (ready) {
            if (success) success();
        } else if (failure) {
            failure();
        }
    }
};

class ChallengeLevelUp : public ChallengeFixture {
protected:
    ReadyVideo* video = nullptr;
    // The existing plug-ins are removed before the test's own is added, and Init runs last so that
    // the manager starts with the replacement in place. The game object owns the component;
    // `video` only points to it.
    void InstallVideo() {
        engine::GameObject* ads = ZendriksAdMgr::Instance()->gameObject();
        for (auto* stub : ads->GetComponents<ZendriksAdPCStub>()) engine::Object::Destroy(stub);
        for (auto* plugin : ads->GetComponents<ZendriksZDADSDKAndroid>()) engine::Object::Destroy(plugin);
        video = ads->AddComponent<ReadyVideo>();
        GameAdManager::Instance()->Init();
    }
    // A one-card offer of `type` (the fillers fill the rest), taken by a fling to the right.
    void TakeOnly(SCT type, uint32_t exp) {
        // This also puts `type` back to level 0, so a test that wants to raise the same card
        // further must not call the helper again.
        OnlyOffer({type});
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(GainExp(exp));
        ASSERT_EQ(Card(1)->skillType, type);
        Fling(Card(1), 500);
        ASSERT_TRUE(BackToBattle());
    }
};

TEST_F(ChallengeLevelUp, AFlungPotCardLevelsUpOnceFillsThePotAndCarriesTheRestIntoTheBar) {
    ToQuietBattle();
    FlatExp(10);
    // Low enough that a filled pot cannot be mistaken for an untouched one.
    bm->PlayerHP = 3;
    TakeOnly(SCT::PotHP, 12);
    EXPECT_EQ(ChaLvupData::LvCheck(SCT::PotHP), 1);
    EXPECT_EQ(cbm->currentLv, 2);
    EXPECT_EQ(bm->PlayerHP, PowerUpData::GetMaxHP());
    EXPECT_EQ(bm->potHpManager->maxHP, bm->PlayerHP);
    EXPECT_FALSE(lvup->gameObject()->activeSelf());
    // Time for the bar to show the surplus: 12 gained less the 10 spent leaves 2, a fill of 0.2.
    h.Step(20);
    EXPECT_NEAR(cbm->ExpFill(), 0.2f, 1e-4f);  // 2 of the new level's 10
    EXPECT_FALSE(cbm->isExpMax);
    EXPECT_EQ(bm->gotEXP, 2u);

    // Later stops of the clock give no further level-up: the menu opens and closes as usual...
    board->OnOpenMenu();
    h.Step(40);
    EXPECT_EQ(bm->currentStat, GS::Stop);
    board->CloseOption();
    h.Step(20);
    EXPECT_EQ(bm->currentStat, GS::Battle);
    // ...and a skill's stop neither.
    bm->SkillButtonFighter->SkillOpen(ST::Fighter);
    h.Step(2);
    ASSERT_NE(bm->CharactorGenerator(CID::Knight, false, 6, 1), nullptr);
    h.Step(2);
    bm->SkillReserve(ST::Fighter);
    h.Step(1);
    ASSERT_TRUE(bm->isSkilling);
    h.StepUntil([&] { return !bm->isSkilling; }, 300);
    board->OnOpenMenu();
    h.Step(40);
    EXPECT_EQ(bm->currentStat, GS::Stop);
    board->CloseOption();
    h.Step(20);
    EXPECT_EQ(bm->currentStat, GS::Battle);
    // Neither stop may have applied the old card again, so both the card's level and the battle
    // level are unchanged.
    EXPECT_EQ(ChaLvupData::LvCheck(SCT::PotHP), 1);
    EXPECT_EQ(cbm->currentLv, 2);
    // The next level-up waits for its card.
    ASSERT_TRUE(GainExp(10));
    // A second without touches: the popup must not choose by itself or let the battle go on.
    h.Step(30);
    EXPECT_EQ(bm->currentStat, GS::Stop);
    EXPECT_TRUE(lvup->isSelectWait);
    Fling(Card(1), 500);
    ASSERT_TRUE(BackToBattle());
    EXPECT_EQ(cbm->currentLv, 3);
}

TEST_F(ChallengeLevelUp, ACarryOverThatFillsTheNextBarLevelsUpAgain) {
    ToQuietBattle();
    FlatExp(10);
    // 25 pays for two levels: the first leaves 15, the second leaves 5, which is the 0.5 checked
    // at the end.
    TakeOnly(SCT::PotHP, 25);
    EXPECT_EQ(cbm->currentLv, 2);
    // 15 carried over: the next level is full at once.
    ASSERT_TRUE(h.StepUntil([&] { return bm->currentStat == GS::Stop && lvup->gameObject()->activeSelf(); }, 60));
    ASSERT_TRUE(WaitForCards());
    // Flung to the left this time; the direction makes no difference to the choice.
    Fling(Card(1), -500);
    ASSERT_TRUE(BackToBattle());
    EXPECT_EQ(cbm->currentLv, 3);
    // The second level-up still has the first one's offer, so the level rises from 1 to 2 and is
    // not reset.
    EXPECT_EQ(ChaLvupData::LvCheck(SCT::PotHP), 2);
    h.Step(20);
    EXPECT_NEAR(cbm->ExpFill(), 0.5f, 1e-4f);
    EXPECT_FALSE(cbm->isExpMax);
}

TEST_F(ChallengeLevelUp, AFlingUnder400ReturnsTheCardAndChoosesNothing) {
    ToQuietBattle();
    FlatExp(10);
    OnlyOffer({SCT::PotHP});
    ASSERT_TRUE(GainExp(10));
    ChaLvupBar* card = Card(1);
    // The card's resting place, read before the touch so that the return can be compared with it.
    const float home = card->startPosition.x;
    // Ten pixels short of the limit; the release must leave the card unselected and send it home.
    Fling(card, 390);
    EXPECT_FALSE(card->isSelect);
    h.Step(10);
    EXPECT_FLOAT_EQ(card->moveObj->transform()->localPosition.x, home);
    EXPECT_EQ(bm->currentStat, GS::Stop);
    EXPECT_TRUE(lvup->isSelectWait);
    EXPECT_EQ(ChaLvupData::LvCheck(SCT::PotHP), 0);
    // 400 or more, either way, chooses it.
    Fling(card, -410);
    ASSERT_TRUE(BackToBattle());
    EXPECT_EQ(ChaLvupData::LvCheck(SCT::PotHP), 1);
}

// The chosen card is applied once: it stays selected until the popup closes, and a card
// selected after the choice is not taken.
TEST_F(ChallengeLevelUp, AChoiceIsAppliedOnce) {
    ToQuietBattle();
    FlatExp(10);
    OnlyOffer({SCT::PotHP, SCT::MonsterAtk, SCT::MonsterHp});
    ASSERT_TRUE(GainExp(10));
    // The three kinds can be dealt in any order, so the test notes which ones lie in the two
    // places.
    const SCT first = Card(1)->skillType, second = Card(2)->skillType;
    Fling(Card(1), 500);
    h.Step();  // the popup takes the choice
    EXPECT_FALSE(lvup->isSelectWait);
    // Stands for a second card selected while the popup is closing. The popup has stopped waiting,
    // so this kind must stay at level 0.
    Card(2)->isSelect = true;
    ASSERT_TRUE(BackToBattle());
    h.Step(5);
    EXPECT_EQ(ChaLvupData::LvCheck(first), 1);
    EXPECT_EQ(ChaLvupData::LvCheck(second), 0);
    EXPECT_EQ(cbm->currentLv, 2);
}

TEST_F(ChallengeLevelUp, OffersOfThreeOneAndNoRecordsDealThenTheFillersThenAHiddenCard) {
    ToQuietBattle();
    struct Row {
        std::initializer_list<SCT> offer;
        std::vector<SCT> cards;  // None: hidden
    };
    // An empty card list marks the offer of three real kinds, whose order is not fixed; there only
    // the icon and the missing filler mark are checked.
    const Row rows[] = {
        {{SCT::PotHP, SCT::MonsterAtk, SCT::MonsterHp}, {}},
        {{SCT::FoodRespawn}, {SCT::FoodRespawn, SCT::PotHPHeal, SCT::SummonSpeedUp}},
        {{}, {SCT::PotHPHeal, SCT::SummonSpeedUp, SCT::None}},
    };
    for (const Row& r : rows) {
        OnlyOffer(r.offer);
        // Deals the cards directly, without a level-up, so the rows need no experience or flings
        // between them.
        lvup->SetSelectSkills(0.2f);
        if (r.cards.empty()) {
            for (int n = 1; n <= 3; ++n) {
                EXPECT_TRUE(Card(n)->gameObject()->activeSelf());
                EXPECT_FALSE(Card(n)->isAnotherSkill);
                EXPECT_EQ(Card(n)->skillIcon->sprite, lvup->IconOf(Card(n)->skillType));
            }
            continue;
        }
        for (int n = 1; n <= 3; ++n) {
            const SCT want = r.cards[static_cast<size_t>(n - 1)];
            SCOPED_TRACE(n);
            if (want == SCT::None) {
                EXPECT_FALSE(Card(n)->gameObject()->activeSelf());
                continue;
            }
            EXPECT_EQ(Card(n)->skillType, want);
            // Only the two fillers carry this mark; they step in when fewer than three kinds can
            // still be raised.
            EXPECT_EQ(Card(n)->isAnotherSkill, want == SCT::PotHPHeal || want == SCT::SummonSpeedUp);
        }
        // True only for the one-kind offer, where both fillers are visible, in the second and
        // third places. They borrow the icons of related cards.
        if (r.cards[1] == SCT::PotHPHeal) {
            EXPECT_EQ(Card(2)->skillIcon->sprite, lvup->iconPotHP);
            EXPECT_EQ(Card(3)->skillIcon->sprite, lvup->iconGameSpeedup);
        }
    }
    // A card's name shows the level it reaches, and MAX at the last one.
    OnlyOffer({SCT::GameSpeedUp});
    lvup->SetSelectSkills(0.2f);
    EXPECT_EQ(Card(1)->skillName->text, "ゲームスピード Lv.1");
    // selectSkillNo gives the kind's index in cLvs. The label is one above the level held: 0 reads
    // Lv.1, while 2 leads to 3, the last level, and reads MAX.
    ChaLvupData::cLvs[static_cast<size_t>(ChaLvupData::selectSkillNo(SCT::GameSpeedUp))] = 2;
    lvup->SetSelectSkills(0.2f);
    EXPECT_EQ(Card(1)->skillName->text, "ゲームスピード MAX");
}

TEST_F(ChallengeLevelUp, TwoFreeRerollsThenVideoRerollsAndTheFaceFollowsTheVideo) {
    ToQuietBattle();
    InstallVideo();
    FlatExp(10);
    ASSERT_TRUE(GainExp(10));
    // The reroll bar is a card like the others, so the same fling works on it.
    ChaLvupBar* reroll = lvup->rerollBar.get();
    EXPECT_EQ(lvup->setVideoOKPic->sprite, lvup->rerollOK);
    EXPECT_EQ(lvup->rerollCountText->text, "2");
    auto rerollOnce = [&] {
        Fling(reroll, 500);
        // Lets the bar come home and the new cards be dealt before the next fling.
        h.Step(15);
    };
    rerollOnce();
    EXPECT_EQ(lvup->rerollCnt, 1);
    EXPECT_EQ(lvup->setVideoOKPic->sprite, lvup->rerollOK);
    EXPECT_TRUE(lvup->isSelectWait);
    // Taken away before the second free reroll, to show that free ones need no video and that the
    // face turns as soon as they are spent.
    video->ready = false;
    rerollOnce();
    EXPECT_EQ(lvup->rerollCnt, 0);
    EXPECT_EQ(lvup->rerollRivivalCnt, 2);
    EXPECT_EQ(lvup->setVideoOKPic->sprite, lvup->rerollRevivalNG);
    EXPECT_FALSE(lvup->rerollCountText->gameObject()->activeSelf());
    EXPECT_TRUE(lvup->isDougaNG);
    // Without a video a fling spends nothing and the card comes home.
    rerollOnce();
    EXPECT_EQ(lvup->rerollRivivalCnt, 2);
    // A video becomes available: the face turns within 30 steps.
    video->ready = true;
    ASSERT_TRUE(h.StepUntil([&] { return lvup->setVideoOKPic->sprite == lvup->rerollRevival; }, 30));
    EXPECT_TRUE(lvup->rerollCountText->gameObject()->activeSelf());
    EXPECT_FALSE(lvup->isDougaNG);
    // Two video rerolls take the count from 2 to 0. With both kinds spent the bar disappears,
    // while the cards stay.
    rerollOnce();
    EXPECT_EQ(lvup->rerollRivivalCnt, 1);
    EXPECT_EQ(lvup->rerollCountText->text, "1");
    rerollOnce();
    EXPECT_EQ(lvup->rerollRivivalCnt, 0);
    EXPECT_FALSE(reroll->gameObject()->activeSelf());
    // A lower bound, since the plug-in's counter would also include a refused request.
    EXPECT_GE(video->shows, 2);
    // The cards can still be taken.
    Fling(Card(1), 500);
    EXPECT_TRUE(BackToBattle());
}

TEST_F(ChallengeLevelUp, TheBarFillsByAFractionOfTheLevel) {
    ToQuietBattle();
    FlatExp(10);
    cbm->ExpNoAnimUpdate(5);
    // 5 of the level's 10. The same division gives 3 for 30 further down, and the fill is held at
    // 1.
    EXPECT_FLOAT_EQ(cbm->targetPer, 0.5f);
    h.Step(5);
    EXPECT_NEAR(cbm->ExpFill(), 0.5f, 1e-5f);
    cbm->ExpNoAnimUpdate(0);
    EXPECT_FLOAT_EQ(cbm->ExpFill(), 0);
    cbm->ExpNoAnimUpdate(30);
    EXPECT_FLOAT_EQ(cbm->ExpFill(), 1);
    // Each gain pops up as "+" and the level's running total.
    cbm->ExpUpdate(7);
    h.Step(3);
    // The value passed is already the total for the level, so the earlier 5 and 30 are not added
    // to it.
    EXPECT_EQ(cbm->gotExpText->text, "+7");
}

}  // namespace
