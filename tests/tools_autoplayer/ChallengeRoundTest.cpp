// The scripted player's challenge round: from the map, after the last stage, it reaches the
// mode's battle through the popup, the map's challenge button and the mode button, buys
// upgrades in the challenge shop on the way when its policy buys, and takes a level-up by
// flinging its preferred card with the finger.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "autoplayer/ChallengeRound.h"
#include "autoplayer/SceneWalker.h"
#include "engine/core/World.h"
#include "game/battle/challenge/ChaLvupBar.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/challenge/ChallengeLvup.h"
#include "game/battle/director/BattleManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/scenes/GameScenes.h"

namespace {

using CM = Constants::ChallengeMode;
using GS = BattleManager::GameStat;
using SCT = Constants::SkillChallengeType;
using ST = Constants::ShopChallengeType;

// The map after the last stage, the battle tutorials seen.
void AfterTheLastStage(engine::TestHarness& h) {
    RegisterGameScenes();
    h.Boot("Select");
    for (uint8_t a = 1; a <= Constants::AREA_MAX; ++a)
        for (uint8_t s = 1; s <= Constants::STAGE_PER_AREA; ++s)
            SaveDataManager::SaveToClearStage(a, s, Constants::ClearStat::Clear);
    for (auto t : {TutorialManager::TutorialNo::BattleStart1, TutorialManager::TutorialNo::BattleStart2})
        SaveDataManager::SetTutorialEnd(t);
    h.LoadScene("Select");
}

TEST(ChallengeRound, EntersTheModeFromTheMapAndFlingsThePreferredCard) {
    engine::TestHarness h;
    AfterTheLastStage(h);
    PlayerHand hand(h);
    hand.Wait(30);

    ChallengeRound round(CM::OneSevenMin);
    EXPECT_EQ(round.Label(), "challenge 7 min");
    ASSERT_TRUE(round.Enter(hand)) << SceneWalker::Active();
    EXPECT_TRUE(Main::isChallengeBattle());
    EXPECT_EQ(Main::challengeMode, CM::OneSevenMin);
    auto* bm = engine::FindObjectOfType<BattleManager>();
    ASSERT_NE(bm, nullptr);
    ChallengeBattleManager* clock = bm->challengeBManager.get();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(hand.WaitUntil([&] { return bm->currentStat == GS::Battle; }, 30 * 30));

    // A full experience bar stops the battle with three cards.
    bm->gotEXP = clock->EXPMAX();
    clock->ExpUpdate(bm->gotEXP);
    ASSERT_TRUE(hand.WaitUntil([&] { return bm->currentStat == GS::Stop; }, 30 * 5));
    ChallengeLvup* lvup = clock->challengeLvup.get();
    ASSERT_NE(lvup, nullptr);
    auto handler = round.StopHandler();
    ASSERT_TRUE(handler);
    ASSERT_TRUE(hand.WaitUntil([&] { return lvup->isSelectWait; }, 30 * 5));
    int best = 0;
    for (int n = 1; n <= ChallengeLvup::SKILL_LENGTH; ++n)
        if (ChaLvupBar* c = lvup->checkSkills[static_cast<size_t>(n)].get(); c && c->isActive)
            best = std::max(best, ChallengeRound::Preference(c->skillType));
    EXPECT_GT(best, 0);
    ASSERT_TRUE(handler(hand));
    ASSERT_TRUE(hand.WaitUntil([&] { return bm->currentStat == GS::Battle; }, 30 * 5));
    EXPECT_EQ(clock->currentLv, 2);
    EXPECT_EQ(ChallengeRound::Preference(ChaLvupData::prevLvupSkillType), best);
}

// With challenge money saved, a buying round spends it in the challenge screen's shop by taps
// on the rows' up buttons before it starts the battle: always the cheapest useful upgrade next,
// never the one that strengthens the heroes, until no useful upgrade is affordable.
TEST(ChallengeRound, BuysTheCheapestUsefulUpgradesInTheShopBeforeTheBattle) {
    engine::TestHarness h;
    AfterTheLastStage(h);
    // Enough that the heroes' upgrade becomes the cheapest affordable row on the way.
    const int64_t money = 50 * ChaShopData::GetShopCost(0, ST::EnemyAllUp);
    SaveDataManager::GotChallengeMoney(money);
    PlayerHand hand(h);
    hand.Wait(30);

    ChallengeRound round(CM::OneFiveMin, true);
    ASSERT_TRUE(round.Enter(hand)) << SceneWalker::Active();
    EXPECT_TRUE(Main::isChallengeBattle());
    ASSERT_FALSE(round.Bought().empty());
    // Replays the purchases on the prices: each cost no less than the one before, and together
    // exactly the money spent.
    std::map<ST, int> levels;
    int64_t spent = 0, last = 0;
    std::istringstream bought(round.Bought());
    for (std::string item; bought >> item;) {
        ASSERT_EQ(item[0], 'c') << round.Bought();
        const auto type = static_cast<ST>(std::stoi(item.substr(1)));
        const int64_t price = ChaShopData::GetShopCost(levels[type]++, type);
        EXPECT_GE(price, last) << round.Bought();
        spent += price, last = price;
    }
    EXPECT_EQ(SaveDataManager::CurrentChallengeMoney(), money - spent);
    EXPECT_EQ(levels.count(ST::EnemyAllUp), 0u);
    EXPECT_EQ(ChaShopData::LvCheck(ST::EnemyAllUp), 0);
    for (auto [type, lv] : levels) EXPECT_EQ(ChaShopData::LvCheck(type), lv) << static_cast<int>(type);
    for (ST type : {ST::MonsterHPUp, ST::MonsterAtkUp, ST::MonsterSpdUp, ST::MonsterStaUp, ST::SkillSpeedup,
                    ST::FoodSpawnSpd, ST::PodHPUp, ST::ExpUp, ST::MoneyUp})
        EXPECT_GT(ChaShopData::GetShopCost(ChaShopData::LvCheck(type), type), SaveDataManager::CurrentChallengeMoney())
            << "still affordable: " << static_cast<int>(type);

    // A round that does not buy leaves the money alone.
    h.LoadScene("Select");
    hand.Wait(30);
    const int64_t left = SaveDataManager::CurrentChallengeMoney();
    SaveDataManager::GotChallengeMoney(money);
    ChallengeRound weak(CM::OneFiveMin);
    ASSERT_TRUE(weak.Enter(hand));
    EXPECT_EQ(weak.Bought(), "");
    EXPECT_EQ(SaveDataManager::CurrentChallengeMoney(), left + money);
}

// The cards the player wants most let the starting three merge further, then make its monsters
// and its pot stronger; the game-speed card, which speeds the heroes too, comes last of the real
// cards.
TEST(ChallengeRound, PrefersMergesThenStrongerMonstersAndPotOverSpeed) {
    for (SCT merge : {SCT::SlimeUp, SCT::SkeltonUp, SCT::KinokoUp})
        EXPECT_GT(ChallengeRound::Preference(merge), ChallengeRound::Preference(SCT::MonsterHp));
    EXPECT_GT(ChallengeRound::Preference(SCT::MonsterHp), ChallengeRound::Preference(SCT::PotHP));
    EXPECT_GT(ChallengeRound::Preference(SCT::PotHP), ChallengeRound::Preference(SCT::SkillWizard));
    EXPECT_GT(ChallengeRound::Preference(SCT::PotHPHeal), ChallengeRound::Preference(SCT::GameSpeedUp));
    EXPECT_GT(ChallengeRound::Preference(SCT::GameSpeedUp), 0);
    EXPECT_EQ(ChallengeRound::Preference(SCT::None), 0);
}

}  // namespace
