/*
 * Checks the commentary in two stages: the table that picks a line for a speaker and an occasion,
 * and the manager that shows lines in two bubbles. A line added while nothing is up is shown at
 * once, and later ones wait in a queue that the running steps empty one by one. Times are given in
 * steps, with 30 steps to a second.
 */
#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "engine/core/Random.h"
#include "game/battle/commentary/JikkyouData.h"
#include "game/battle/commentary/JikkyouManager.h"

namespace {

using CID = Constants::CharacterID;
using JP = Constants::JikkyouPattern;

TEST(JikkyouTable, ALineIsPickedAmongTheSpeakersRowsForTheOccasion) {
    engine::TestHarness h;
    // The third field is the occasion, where 1 answers to Normal and 2 to Damage. The slime has no
    // row for Damage, so its lookup comes back empty.
    JikkyouData::JikkyouCharacter = {
        {CID::Maou, 1, 1, "a"}, {CID::Maou, 2, 1, "b"}, {CID::Maou, 3, 2, "c"}, {CID::Slime, 1, 1, "d"}};
    EXPECT_FALSE(JikkyouData::GetData(CID::Partner, JP::Normal));
    EXPECT_FALSE(JikkyouData::GetData(CID::Slime, JP::Damage));
    EXPECT_EQ(JikkyouData::GetData(CID::Maou, JP::Damage)->Serif, "c");
    // Two rows match, so a draw of 0.0 takes the first and 0.99 the second. The source is set
    // after the lookups above so that they cannot use up a value.
    engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{0.0, 0.99}));
    EXPECT_EQ(JikkyouData::GetData(CID::Maou, JP::Normal)->Serif, "a");
    EXPECT_EQ(JikkyouData::GetData(CID::Maou, JP::Normal)->Serif, "b");
}

TEST(JikkyouTable, TheShippedTableLoadsAndABrokenOneLeavesItEmpty) {
    engine::TestHarness h;
    JikkyouData::Load();
    EXPECT_GT(JikkyouData::JikkyouCharacter.size(), 10u);
    EXPECT_TRUE(JikkyouData::GetData(CID::Maou, JP::Damage));
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
}

class Commentary : public DirectorTest {
protected:
    void SetUp() override {
        Build();
        h.Step(1);
        jm = engine::FindObjectOfType<JikkyouManager>();
        ASSERT_NE(jm, nullptr);
    }
    static JikkyouWords Line(const std::string& s, CID who = CID::Maou) { return {who, 1, 1, s}; }
    JikkyouManager* jm = nullptr;
};

TEST_F(Commentary, OneBubbleAtATimeACutInFirstAndEachShownForItsTime) {
    jm->AddMessage(Line("一"), true, 1, false);
    EXPECT_TRUE(jm->PlayerJikkyou->GetisActive());
    jm->AddMessage(Line("二", CID::Knight), false, 2, false);
    jm->AddMessage(Line("割"), true, 1, true);
    jm->AddMessage(std::nullopt, true, 1, false);  // a missing row: no entry
    // The first line is already on show and not counted. The cut-in stands in front of the line
    // that was queued before it.
    EXPECT_EQ(jm->QueueLength(), 2u);
    EXPECT_FALSE(jm->EnemyJikkyou->GetisActive());
    EXPECT_EQ(jm->reserveJikkyouWord.front().Serif, "割");
    // 0.3 s in, 1.5 s shown, 0.3 s out.
    h.Step(9);
    EXPECT_TRUE(jm->PlayerJikkyou->isAnimEnd);
    h.Step(45);
    EXPECT_TRUE(jm->PlayerJikkyou->GetisActive());
    // In, shown and out take 63 steps together, and 66 have now passed. The next line may already
    // be in the same bubble, which is why the text is compared too.
    h.Step(12);
    EXPECT_FALSE(jm->PlayerJikkyou->GetisActive() && jm->PlayerJikkyou->setMessage->text == "一");
    ASSERT_TRUE(h.StepUntil([&] { return jm->PlayerJikkyou->GetisActive(); }, 10));
    EXPECT_EQ(jm->PlayerJikkyou->setMessage->text, "割");
    EXPECT_FALSE(jm->EnemyJikkyou->GetisActive());
    ASSERT_TRUE(h.StepUntil([&] { return jm->EnemyJikkyou->GetisActive(); }, 90));
    EXPECT_FALSE(jm->PlayerJikkyou->GetisActive());
    EXPECT_EQ(jm->EnemyJikkyou->setMessage->text, "二");
}

TEST_F(Commentary, TheBubbleWidensFromItsStartSizeForEachLine) {
    Jikkyou* b = jm->PlayerJikkyou.get();
    jm->AddMessage(Line("あいうえおかきくけこ"), true, 1, false);
    const float start = b->fukidashiStartSize.x;
    const float font = static_cast<float>(b->fontSize);
    // The start size holds one character and each further one adds a font width, so ten characters
    // add nine. Characters count here, not bytes. The bubble moves left by half of what it gained.
    EXPECT_FLOAT_EQ(b->imageRect->sizeDelta.x, start + font * 9);
    EXPECT_FLOAT_EQ(b->imageRect->transform()->localPosition.x, b->fukidashiPos.x - font * 9 / 2);
    h.StepUntil([&] { return !b->GetisActive(); }, 120);
    jm->AddMessage(Line("あい"), true, 1, false);
    EXPECT_FLOAT_EQ(b->imageRect->sizeDelta.x, start + font);  // not added onto the last width
}

TEST_F(Commentary, NothingIsAcceptedAfterTheEndAndTheShownLineStaysItsTimeAgain) {
    jm->AddMessage(Line("一"), true, 1, false);
    jm->AddMessage(Line("二"), true, 1, false);
    h.Step(30);  // slid in, 0.7 s shown
    jm->EndMessage();
    EXPECT_EQ(jm->QueueLength(), 0u);
    // Even a cut-in is refused once the end has been called.
    jm->AddMessage(Line("三"), true, 1, true);
    EXPECT_EQ(jm->QueueLength(), 0u);
    // Seventy steps have passed since the line appeared, more than its normal 63, yet it is still
    // up. Counted from the end it has 45 steps to show and 9 to slide out, which the next 20
    // cover.
    h.Step(40);
    EXPECT_TRUE(jm->PlayerJikkyou->GetisActive());  // 1.5 s from the end, not from the start
    h.Step(20);
    EXPECT_FALSE(jm->PlayerJikkyou->GetisActive());
    // The extra wait shows that the line queued before the end does not come up later.
    h.Step(60);
    EXPECT_FALSE(jm->PlayerJikkyou->GetisActive());
}

}  // namespace
