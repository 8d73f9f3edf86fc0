/*
 * Plays challenge level-ups through to their effects, with real touches on the cards. The first
 * test runs a table of cards in one shared battle: each row limits the offer, prepares a value,
 * gains a level, flings the card and checks the director or the board. State carries over from row
 * to row, so their order counts. The second test takes the speed card and compares the clocks that
 * follow it with the one that does not.
 */
#include <functional>
#include <string>

#include "ChallengeFixture.h"
#include "game/battle/characters/CharacterController.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/PowerUpData.h"

namespace {

using ST = Constants::SkillType;

class ChallengeCards : public ChallengeFixture {
public:
    // Set by the loop before a row's check runs, for the row that accepts whichever party card was
    // dealt.
    SCT taken = SCT::None;
    // A reference and not a plain pointer, so that a check can first assert that the monster still
    // exists.
    engine::Ref<CharacterController> probe;
    int probeValue = 0;
    // A fresh monster on the field and one of its values before the card.
    void Probe(int (*value)(CharacterController&)) {
        bm->MonsterSpawn(CID::Golem, 3);
        probe = bm->controllers.back().get();
        probeValue = value(*probe);
    }
    float respawnBefore = 0;
};

// Each card taken with a fling, and what the director and the board then show.
TEST_F(ChallengeCards, EachCardHasItsEffectOnTheDirectorAndTheBoard) {
    struct Row {
        std::string name;
        // None means that any kind from the offer will do, since the dealt order is not fixed.
        SCT card;
        int slot;  // the card's place in the offer
        std::initializer_list<SCT> offer;
        std::function<void()> before;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"a party card opens the first button with its skill", SCT::None, 1,
         {SCT::SkillFighter, SCT::SkillHealer, SCT::SkillWizard, SCT::SkillBrave, SCT::SkillManager, SCT::SkillQueen},
         nullptr,
         [this] {
             // Indexed by the card type's number, so the entries must keep the order of that enum.
             // The range check below comes before the lookup because a wrong card would read past
             // the table.
             static constexpr ST kSkillOf[] = {ST::None, ST::Fighter, ST::Healer, ST::Wizard, ST::Brave, ST::Manager, ST::Queen};
             const auto v = static_cast<size_t>(taken);
             ASSERT_TRUE(v >= 1 && v <= 6);
             EXPECT_EQ(bm->Buttons()[0]->setSkill, kSkillOf[v]);
             EXPECT_TRUE(bm->Buttons()[0]->isGetParty);
             EXPECT_FALSE(bm->Buttons()[1]->isGetParty);
         }},
        {"PotHP fills the pot", SCT::PotHP, 1, {SCT::PotHP}, [this] { bm->PlayerHP = 5; },
         [this] { EXPECT_EQ(bm->PlayerHP, PowerUpData::GetMaxHP()); }},
        {"FoodRespawn shortens the respawn", SCT::FoodRespawn, 1, {SCT::FoodRespawn},
         [this] { respawnBefore = board->respawnTime; },
         [this] {
             EXPECT_FLOAT_EQ(board->respawnTime, PowerUpData::GetRespawnTime());
             EXPECT_LT(board->respawnTime, respawnBefore);
         }},
        {"MonsterAtk raises the monsters' attack", SCT::MonsterAtk, 1, {SCT::MonsterAtk},
         [this] { Probe([](CharacterController& c) { return c.power; }); },
         [this] {
             // Exactly 1, because OnlyOffer puts the offered kind back to level 0 and the row
             // takes it once.
             EXPECT_EQ(ChaLvupData::AllMonsterAtkUpSkillLv(), 1);
             ASSERT_TRUE(probe);
             EXPECT_GT(probe->power, probeValue);
         }},
        {"MonsterHp raises the monsters' health", SCT::MonsterHp, 1, {SCT::MonsterHp},
         [this] { Probe([](CharacterController& c) { return c.maxHP; }); },
         [this] {
             EXPECT_EQ(ChaLvupData::AllMonsterHPUpSkillLv(), 1);
             ASSERT_TRUE(probe);
             EXPECT_GT(probe->maxHP, probeValue);
         }},
        {"SlimeUp lifts the slime's cap off the board", SCT::SlimeUp, 1, {SCT::SlimeUp},
         [this] {
             Set(0, 4, CID::Slime, 1);
             board->RedrawMaxPanels();
             EXPECT_EQ(Panel(0, 4)->currentImage->sprite, Panel(0, 4)->MargeMaxPanel);
         },
         [this] { EXPECT_EQ(Panel(0, 4)->currentImage->sprite, Panel(0, 4)->BasePanel); }},
        {"PotHPHeal heals a tenth", SCT::PotHPHeal, 1, {}, [this] { bm->PlayerHP = 5; },
         [this] {
             // The tenth is cut to a whole number before it is added: a maximum of 55 would heal
             // 5, giving 10.
             EXPECT_EQ(bm->PlayerHP, 5 + static_cast<int>(static_cast<float>(PowerUpData::GetMaxHP()) * 0.1f));
         }},
        {"SummonSpeedUp cuts a cooldown by 10 s", SCT::SummonSpeedUp, 2, {},
         [this] {
             SkillButton* b = bm->Buttons()[0];
             b->isDelaing = true;
             // The cooldown counts steps: 10 s are 300 steps, so 900 becomes 600. The bound leaves
             // 2 steps of slack and ignores those already counted down.
             b->delayTime = 900;
         },
         [this] { EXPECT_LE(bm->Buttons()[0]->delayTime, 900 - 300 + 2); }},
    };
    ToQuietBattle();
    // With 10 for each level, GainExp(10) fills the bar exactly and carries nothing into the next
    // row.
    FlatExp(10);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // This rewrites the level of every kind, so it must come before `before`, which records
        // the values to compare with.
        OnlyOffer(r.offer);
        if (r.before) r.before();
        ASSERT_TRUE(GainExp(10));
        taken = Card(r.slot)->skillType;
        if (r.card != SCT::None) {
            ASSERT_EQ(taken, r.card);
        }
        Fling(Card(r.slot), 500);
        ASSERT_TRUE(BackToBattle());
        h.Step(2);
        r.check();
    }
}

// GameSpeedUp: the characters walk faster, the spawn clock and the board's timers run faster,
// the battle clock keeps game time.
TEST_F(ChallengeCards, GameSpeedUpSpeedsCharactersSpawnsAndTimersButNotTheBattleClock) {
    ToQuietBattle();
    FlatExp(10);
    bm->MonsterSpawn(CID::Slime, 1);
    h.Step(2);
    OnlyOffer({SCT::GameSpeedUp});
    ASSERT_TRUE(GainExp(10));
    Fling(Card(1), 500);
    ASSERT_TRUE(BackToBattle());
    const float factor = ChaLvupData::GameSpeedUp();
    EXPECT_FLOAT_EQ(factor, 1.3f);
    for (auto& c : bm->controllers)
        if (c->GetisPlayer()) {
            EXPECT_FLOAT_EQ(c->chaSpeedup, factor);
        }
    // One running timer with its entry in timersNo, so the board has a single known countdown to
    // measure.
    board->timers = {20};
    board->timersNo = {24};
    cbm->spawnTime = 50;
    const float clock = cbm->timerValue;
    h.Step(30);
    // 30 steps are one second: the board timer loses 1.3 and ends at 18.7, the spawn clock loses
    // 1.3 times enemySpeedUp, and the battle clock gains a plain 1.0.
    EXPECT_NEAR(board->timers.at(0), 20 - factor, 1e-3f);
    EXPECT_NEAR(cbm->spawnTime, 50 - factor * ChaShopData::enemySpeedUp, 1e-3f);
    EXPECT_NEAR(cbm->timerValue - clock, 1.0f, 1e-3f);
}

}  // namespace
