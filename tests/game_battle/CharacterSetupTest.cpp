/*
 * Checks how a character gets its numbers from the status table and how it then behaves on the
 * field. The first tests make characters under different battle modes, shop levels and areas and
 * compare health, power, speed and stamina with the table record. The later ones step the game and
 * follow position, pot damage and lane. State outside the fixture, such as the save and the shop
 * levels, outlives a character, so the table test resets it after each row.
 */
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "game/battle/effects/HPController.h"
#include "platform/save/SaveFile.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/state/SaveDataManager.h"
#include "game_battle/BattleField.h"

namespace {

// Only for pairs that the table holds: EXPECT_NE reports a null but does not stop, and the record
// is read right after.
const Status& Rec(CID id, int lv) {
    const Status* s = CharacterStatus::GetStatus(id, lv);
    EXPECT_NE(s, nullptr);
    return *s;
}

}  // namespace

using CharacterSetup = BattleField;

// One table: each row sets the battle up, makes one character and names the numbers it must have.
TEST_F(CharacterSetup, StatusFormula) {
    // The making and the checking are kept apart so that the loop can stop on a null character
    // before any number is read. The lambdas capture nothing and get the fixture as an argument.
    struct Row {
        const char* what;
        std::function<CC*(BattleField&)> make;
        std::function<void(CC&)> check;
    };
    const Row rows[] = {
        {"board monster with base-up level 2 (factor 4)",
         [](BattleField& f) {
             // The level must be in the save before Make, which works out the numbers. Only health
             // and power take the factor 4: a record with HP 50 gives 200, while stamina and speed
             // stay as in the table.
             SaveDataManager::LvupToPowerup(Constants::PowerupType::SlimeBasePowUp, 2);
             return f.Make(CID::Slime, true, 2);
         },
         [](CC& c) {
             const Status& s = Rec(CID::Slime, 2);
             EXPECT_EQ(c.maxHP, 4 * s.HP);
             EXPECT_EQ(c.power, 4 * s.ATK);
             EXPECT_EQ(c.maxStamina, s.Sta);
             EXPECT_FLOAT_EQ(c.speed, static_cast<float>(s.Spd) * 0.001f);
             EXPECT_FALSE(c.isNotMonster);
             EXPECT_FLOAT_EQ(c.chaSpeedup, 1);
         }},
        {"hero: table values, walking left",
         [](BattleField& f) { return f.Make(CID::Knight, false, 2, 10); },
         [](CC& c) {
             const Status& s = Rec(CID::Knight, 2);
             EXPECT_EQ(c.maxHP, s.HP);
             EXPECT_EQ(c.power, s.ATK);
             // The sign is the direction: a Spd of 20 gives -0.02 per step for a hero and +0.02
             // for a board monster.
             EXPECT_FLOAT_EQ(c.speed, -static_cast<float>(s.Spd) * 0.001f);
             EXPECT_TRUE(c.isNotMonster);
             EXPECT_EQ(c.dropMP, s.DropMP);
             EXPECT_EQ(c.dropEXP, 0u);
         }},
        {"challenge: a monster on the heroes' side gets 2 x enemy-up x shop enemy-up",
         [](BattleField& f) {
             Main::SetChallengeBattle();
             ChaShopData::ShopBuyToLvup(Constants::ShopChallengeType::EnemyAllUp);
             ChaShopData::ShopBuyToLvup(Constants::ShopChallengeType::EnemyAllUp);  // 1.2
             return f.Make(CID::Slime, false, 1, 10);
         },
         [](CC& c) {
             const Status& s = Rec(CID::Slime, 1);
             // The factor is 2 x 1.2 = 2.4 and the product is cut, not rounded: a CHP of 33 gives
             // 79.2 and so 79. Challenge battles read the C columns of the record.
             EXPECT_EQ(c.maxHP, static_cast<int>(2.4f * static_cast<float>(s.CHP)));
             EXPECT_EQ(c.power, static_cast<int>(2.4f * static_cast<float>(s.CATK)));
             EXPECT_FALSE(c.isNotMonster) << "ids 1-6 stay board figures";
             EXPECT_EQ(c.dropEXP, s.DropExp);
             EXPECT_LT(c.speed, 0);
         }},
        {"challenge: a board monster with shop levels and the all-monster level-ups",
         [](BattleField& f) {
             Main::SetChallengeBattle();
             ChaLvupData::LvInitialize();
             ChaShopData::ShopBuyToLvup(Constants::ShopChallengeType::MonsterHPUp);   // 1.2
             ChaShopData::ShopBuyToLvup(Constants::ShopChallengeType::MonsterAtkUp);  // 1.2
             ChaShopData::ShopBuyToLvup(Constants::ShopChallengeType::MonsterSpdUp);  // 1.1
             ChaShopData::ShopBuyToLvup(Constants::ShopChallengeType::MonsterStaUp);  // 1.1
             ChaLvupData::LvUp(Constants::SkillChallengeType::MonsterHp);
             ChaLvupData::LvUp(Constants::SkillChallengeType::MonsterAtk);
             ChaLvupData::LvUp(Constants::SkillChallengeType::GameSpeedUp);
             return f.Make(CID::Skelton, true, 1);
         },
         [](CC& c) {
             const Status& s = Rec(CID::Skelton, 1);
             // The level-up factors are read from the table code and not written as numbers, so
             // the check above 1 is what proves that the level-ups took effect.
             const float hpUp = CharacterStatus::GetChallengeMonsterHpUp();
             const float atkUp = CharacterStatus::GetChallengeMonsterAtkUp();
             EXPECT_GT(hpUp, 1.0f);
             EXPECT_EQ(c.maxHP, static_cast<int>(1.2f * hpUp * static_cast<float>(s.CHP)));
             EXPECT_EQ(c.power, static_cast<int>(1.2f * atkUp * static_cast<float>(s.CATK)));
             EXPECT_EQ(c.maxStamina, static_cast<int>(1.1f * static_cast<float>(s.CSta)));
             EXPECT_FLOAT_EQ(c.speed, 1.1f * static_cast<float>(s.CSp) * 0.001f);
             // The game speed card changes this separate factor; the walking speed above carries
             // only the shop's 1.1.
             EXPECT_FLOAT_EQ(c.chaSpeedup, 1.3f);
         }},
        {"normal battle, area 3: a Chemist keeps its table values",
         [](BattleField& f) {
             Main::currentArea = 3;
             return f.Make(CID::Chemist, false, 1, 10);
         },
         [](CC& c) {
             EXPECT_EQ(c.maxHP, Rec(CID::Chemist, 1).HP);
             EXPECT_EQ(c.power, Rec(CID::Chemist, 1).ATK);
         }},
        {"normal battle, area 8: a Chemist has nine times its health and four times its power",
         [](BattleField& f) {
             // Same character as in the row before, with only area and level changed, so the
             // factors 9 and 4 come from the area: an HP of 100 becomes 900.
             Main::currentArea = 8;
             return f.Make(CID::Chemist, false, 2, 10);
         },
         [](CC& c) {
             EXPECT_EQ(c.maxHP, 9 * Rec(CID::Chemist, 2).HP);
             EXPECT_EQ(c.power, 4 * Rec(CID::Chemist, 2).ATK);
         }},
        {"challenge boss hero: five times health and experience, twice stamina and power",
         [](BattleField& f) {
             Main::SetChallengeBattle();
             CC* c = f.Make(CID::Knight, false, 1, 10);
             // SetBoss works on a finished character, so Make has to come first. It raises the
             // current health together with the maximum, and the crown becomes a child of the
             // figure.
             c->SetBoss(engine::Instantiate(BattleTemplates::Crown, nullptr));
             return c;
         },
         [](CC& c) {
             const Status& s = Rec(CID::Knight, 1);
             EXPECT_TRUE(c.isBoss());
             EXPECT_EQ(c.maxHP, 5 * s.CHP);
             EXPECT_EQ(c.currentHP, 5 * s.CHP);
             EXPECT_EQ(c.maxStamina, 2 * s.CSta);
             EXPECT_EQ(c.power, 2 * s.CATK);
             EXPECT_EQ(c.dropEXP, 5 * s.DropExp);
             ASSERT_TRUE(c.kingMark);
             EXPECT_EQ(c.kingMark->transform()->parent(), c.GetTransform());
         }},
        {"Fighter ally on the skill's figure",
         [](BattleField& f) {
             // Put together by hand, because this ally is set on a figure that already exists. Its
             // id, number and gauge are filled in before SetSkillCharacterAnim.
             auto c = std::make_unique<CC>();
             c->setID = CID::Fighter;
             c->charaID = ++f.charaCnt;
             c->HPGauge = engine::Instantiate(BattleTemplates::HPGauge, f.canvas->transform());
             engine::GameObject* fig = engine::Instantiate("fighter", f.playerRoot->transform());
             fig->transform()->localPosition = engine::Vector3(3, 2.7f, 0);
             EXPECT_TRUE(c->SetSkillCharacterAnim(fig, 3, 2.7f, BattleTemplates::HitEffect, f.Queue()));
             // The fixture's list takes ownership; the returned pointer is good until the list is
             // cleared at the end of the row.
             f.controllers.push_back(std::move(c));
             return f.controllers.back().get();
         },
         [](CC& c) {
             EXPECT_EQ(c.maxHP, CharacterStatus::GetFighterHP());
             EXPECT_EQ(c.currentHP, c.maxHP);
             // Power never falls below 1, even if the table code gives 0.
             EXPECT_EQ(c.power, std::max(1, CharacterStatus::GetFighterPow()));
             EXPECT_TRUE(c.isHungryDamage);
             EXPECT_EQ(c.hungryDamageTiming, 30);
             EXPECT_TRUE(c.isNotMonster);
             EXPECT_TRUE(c.isPlayer);
             EXPECT_TRUE(c.isActive);
             EXPECT_FLOAT_EQ(c.GetEnemyGroundY(), 2.7f);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row starts from a normal battle in area 1 and sets only what differs.
        Main::SetNormalBattle();
        Main::currentArea = 1;
        CC* c = r.make(*this);
        ASSERT_NE(c, nullptr);
        r.check(*c);
        // The characters are told of their end while they still exist; clearing the list then
        // frees them.
        for (auto& p : controllers) p->OnDestroy();
        controllers.clear();
        // The file goes first, then the memory is reset and loaded anew, and the level tables
        // follow because they are loaded after the save. In another order, purchases of this row
        // could come back and change the factors of the next one.
        engine::Files::Delete(platform::SaveFile::DefaultFilePath());
        platform::SaveFile::ResetForTests();
        SaveDataManager::ResetForTests();
        SaveDataManager::SaveDataInitialize();
        ChaShopData::ResetForTests();
        ChaLvupData::Load();
        ChaShopData::Load();
    }
}

// A tampered save can hold a merge level above 3: there is no record, so nothing is made.
TEST_F(CharacterSetup, MissingRecordMakesNothing) {
    // The object count shows that a refused character leaves no half-made figure or gauge in the
    // world.
    const int before = static_cast<int>(engine::World::Objects().size());
    auto c = std::make_unique<CC>();
    c->setID = CID::Slime;
    c->AnimationList = "slime1";
    EXPECT_FALSE(c->SetStatus(4, BattleTemplates::HitEffect, Queue(), true));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "no status"));
    EXPECT_FALSE(c->isCreated());
    EXPECT_EQ(static_cast<int>(engine::World::Objects().size()), before);
}

// A saved base-up level far above any reachable one makes the factor infinite: health and
// power saturate instead of overflowing.
TEST_F(CharacterSetup, HugeBaseUpSaturates) {
    // The limit has to be applied before the conversion, since turning an infinite float into an
    // int is undefined in C++.
    SaveDataManager::LvupToPowerup(Constants::PowerupType::SlimeBasePowUp, 250);
    CC* c = Make(CID::Slime, true, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->maxHP, std::numeric_limits<int>::max());
    EXPECT_EQ(c->power, std::numeric_limits<int>::max());
    // The second Slime hits the same limits. Four values are capped in all, two per monster, but
    // the log may mention it once only.
    CC* d = Make(CID::Slime, true, 1);
    ASSERT_NE(d, nullptr);
    int capped = 0;
    for (auto& l : h.logs()) capped += l.text.find("capped") != std::string::npos;
    EXPECT_EQ(capped, 1) << "said once";
}

// Invisible for 11 steps, shown on the 12th at the drop point, falls with 0.05 gravity from an
// upward speed of 0.3, lands, changes lane, walks, and stops at the goal.
TEST_F(CharacterSetup, SummonedMonsterFallsInAndWalksToTheGoal) {
    CC* c = Make(CID::Slime, true, 1);
    ASSERT_NE(c, nullptr);
    engine::Transform* t = c->GetTransform();
    ASSERT_NE(t, nullptr);
    // The figure is hidden by a scale of 0 and not by being switched off, so its transform can be
    // read during the wait.
    for (int step = 1; step <= 11; ++step) {
        h.Step(1);
        EXPECT_FLOAT_EQ(t->localScale.x, 0) << "step " << step;
    }
    EXPECT_FALSE(c->HPGauge->activeSelf());
    h.Step(1);
    EXPECT_FLOAT_EQ(t->localScale.x, 0.01f);
    EXPECT_NEAR(t->localPosition.x, -1.88f, 1e-5);
    EXPECT_NEAR(t->localPosition.y, 3.91f, 1e-5);
    EXPECT_TRUE(c->HPGauge->activeSelf());
    h.Step(1);
    // The height goes 3.91, 4.21, 4.46: the first step adds 0.3, the next 0.3 - 0.05 = 0.25.
    EXPECT_NEAR(t->localPosition.y, 3.91f + 0.3f, 1e-4);
    h.Step(1);
    EXPECT_NEAR(t->localPosition.y, 3.91f + 0.3f + 0.25f, 1e-4);
    EXPECT_TRUE(h.StepUntil([&] { return !c->isSpawnGroundTouch; }, 100));
    // The landing step may already take the first walking step.
    EXPECT_NEAR(c->GetPos().y, c->fieldGroundBaseY, 0.5f * c->speed + 1e-5f);
    EXPECT_NEAR(t->localPosition.x, -1.88f, c->speed + 1e-5f) << "no walking while falling in";
    // Lane change, then the lane is held.
    EXPECT_TRUE(h.StepUntil([&] { return c->moveStat == CC::FIELD_MOVE_STAT::NONE; }, 300));
    // Once the lane change is over the height is exactly the lane's, and x has grown, so the
    // monster walks forward while it changes lane.
    EXPECT_FLOAT_EQ(c->GetPos().y, c->fieldPlayerCharaMoveY);
    EXPECT_GT(t->localPosition.x, -1.88f);
    // At the goal: clamped at goal - range + 1, attacking the goal without effect; the walk takes
    // the steps its speed gives (the crossing times of the layout's test rest on this).
    const float goalX = playerGoal->transform()->position().x;
    // The distance left to the stopping point. With 6 units to go at 0.02 per step the walk takes
    // 300 steps, and the check allows two either way.
    const float walk = goalX - c->attackRange + 1 - c->GetPos().x;
    // StepUntil only tells whether it succeeded, so the steps are counted from the frame counter.
    const int64_t start = engine::Time::frameCount;
    EXPECT_TRUE(h.StepUntil([&] { return c->m_Step == CC::Step::MoveEnd; }, 2000));
    EXPECT_NEAR(static_cast<float>(engine::Time::frameCount - start), walk / c->speed, 2.0f);
    EXPECT_NEAR(c->GetPos().x, goalX - c->attackRange + 1, 1e-4);
    // It stays clamped while it goes on attacking, and none of its attacks reaches the pot.
    h.Step(120);
    EXPECT_NEAR(c->GetPos().x, goalX - c->attackRange + 1, 1e-4);
    EXPECT_EQ(potDamage, 0);
}

// A hero at the pot adds its power to the pot damage once per hit of its cycle.
TEST_F(CharacterSetup, HeroAtThePotDealsItsPowerPerHit) {
    // Starts 2.5 to the right of the goal to keep the walk short. Heroes come from the right and
    // stop at goal + range, without the extra 1 that the monsters have.
    CC* k = Hero(CID::Knight, 1, layout.enemyGoalX + 2.5f);
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(h.StepUntil([&] { return k->m_Step == CC::Step::MoveEnd; }, 600));
    EXPECT_NEAR(k->GetPos().x, enemyGoal->transform()->position().x + k->attackRange, 1e-4);
    const int hitsPerCycle = k->atkPatternMax;
    ASSERT_GE(hitsPerCycle, 1);
    // Cleared after the arrival, so that only hits from the counted cycles are summed.
    potDamage = 0;
    // Three whole cycles of the attack clip.
    const int cycle = k->GetStatusRecord()->AtkSpan;
    // The two extra steps give the last hit room to land. With a cycle of 40, two hits and a power
    // of 5, this runs 122 steps and expects 3 x 2 x 5 = 30.
    h.Step(3 * cycle + 2);
    EXPECT_EQ(potDamage, 3 * hitsPerCycle * k->power);
}

// A Shield at the pot deals nothing.
TEST_F(CharacterSetup, ShieldAtThePotDealsNothing) {
    CC* s = Hero(CID::Shield, 1, layout.enemyGoalX + 2);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(h.StepUntil([&] { return s->m_Step == CC::Step::MoveEnd; }, 900));
    // The damage is not cleared here, so the walk to the pot is covered too.
    h.Step(100);
    EXPECT_EQ(potDamage, 0);
}

// Knights get varying lanes, and their sorting order is the lane plus 1. Sixty of them are made so
// that each lane from 0 to FIELD_POINT_MAX turns up at least once; the set ignores repeats.
TEST_F(CharacterSetup, LanesAndSortingOrders) {
    std::set<int> lanes;
    for (int i = 0; i < 60; ++i) {
        CC* c = Make(CID::Knight, false, 1, 10);
        ASSERT_NE(c, nullptr);
        lanes.insert(c->setLayerNo - 1);
        EXPECT_GE(c->setLayerNo, 1);
        EXPECT_LE(c->setLayerNo, Constants::FIELD_POINT_MAX + 1);
    }
    EXPECT_EQ(lanes.size(), static_cast<size_t>(Constants::FIELD_POINT_MAX + 1)) << "0..FIELD_POINT_MAX, both ends";
    CC* m = Make(CID::Manager1, false, 2, 10);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->setLayerNo, Constants::FIELD_POINT_MAX - 2 + 2);
    CC* b = Make(CID::Brave, false, 1, 10);
    ASSERT_NE(b, nullptr);
    // The Brave stands in lane FIELD_POINT_MAX, as its height below confirms, and gets the lane
    // plus 2. That is one above the highest order a Knight can have.
    EXPECT_EQ(b->setLayerNo, Constants::FIELD_POINT_MAX + 2);
    EXPECT_FLOAT_EQ(b->GetLocalPos().y, Constants::GetBattleFieldY(CID::Brave, Constants::FIELD_POINT_MAX));
}

// A Wizard or Healer never walks.
TEST_F(CharacterSetup, WizardNeverWalks) {
    CC* w = Hero(CID::Wizard, 1, 8);
    ASSERT_NE(w, nullptr);
    const float x = w->GetLocalPos().x;
    // Long enough to tell: a hero moving 0.02 per step would be 4 units further left by now.
    h.Step(200);
    EXPECT_FLOAT_EQ(w->GetLocalPos().x, x);
}
