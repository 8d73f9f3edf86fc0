/*
 * Checks the result popup of a challenge battle, first its text functions without a scene and then
 * the popup inside a running battle. The fixture class brings an endless challenge to a quiet
 * battle and finds the popup while it is still inactive. Each scene test then opens it with
 * GenerateChallengeEnd, which takes the money, the elapsed seconds and whether the challenge was
 * won. Only after that are retry, map or share pressed.
 */
#include "ChallengeFixture.h"
#include "game/common/scene/FadeManager.h"

namespace {

using CM = Constants::ChallengeMode;

TEST(ChallengeResultText, TheTimeIsCappedByTheModeAndUncappedWhenEndless) {
    struct Row {
        CM mode;
        float elapsed;
        const char* text;
    };
    // A limited mode cuts the time at its limit, so 303 seconds in a five minute mode read 05:00.
    // Fractions are dropped, not rounded: 299.9 becomes 299, which is 4 * 60 + 59. Endless modes
    // have no cut and no hours, so 754 reads 12:34 and 3600 reads 60:00. A mode outside the table
    // or a negative time gives 00:00.
    const Row rows[] = {{CM::OneFiveMin, 303, "05:00"},   {CM::TwoFiveMin, 299.9f, "04:59"},
                        {CM::OneSevenMin, 500, "07:00"},  {CM::TwoTenMin, 65, "01:05"},
                        {CM::OneTenMin, 601, "10:00"},    {CM::OneMugen, 754, "12:34"},
                        {CM::TwoMugen, 3600, "60:00"},    {static_cast<CM>(9), 120, "00:00"},
                        {CM::OneFiveMin, -4, "00:00"}};
    for (const Row& r : rows) EXPECT_EQ(PopChallengeEnd::TimeText(r.mode, r.elapsed), r.text) << static_cast<int>(r.mode);
}

TEST(ChallengeResultText, TheShareMessageFollowsModeAndOutcome) {
    const std::string tail = "\r\n\r\n#Quibblepot #キブルポット";
    // An endless run has no win or loss to report, so both outcomes must give the same message.
    EXPECT_EQ(PopChallengeEnd::ShareMessage(CM::OneMugen, false), "無限モードに挑戦中！\r\n今回の記録はこんな感じ。" + tail);
    EXPECT_EQ(PopChallengeEnd::ShareMessage(CM::OneMugen, true), "無限モードに挑戦中！\r\n今回の記録はこんな感じ。" + tail);
    EXPECT_EQ(PopChallengeEnd::ShareMessage(CM::OneFiveMin, true), "チャレンジモード(5分)クリア！\r\n今回の記録はこんな感じ。" + tail);
    EXPECT_EQ(PopChallengeEnd::ShareMessage(CM::OneSevenMin, false), "チャレンジモード(7分)失敗...\r\n今回の記録はこんな感じ。" + tail);
    EXPECT_EQ(PopChallengeEnd::ShareMessage(CM::OneTenMin, true), "チャレンジモード(10分)クリア！\r\n今回の記録はこんな感じ。" + tail);
    EXPECT_EQ(PopChallengeEnd::ShareMessage(CM::TwoSevenMin, false), "チャレンジモード(5分)失敗...\r\n今回の記録はこんな感じ。" + tail);
}

class ChallengeResult : public ChallengeFixture {
protected:
    PopChallengeEnd* pop = nullptr;
    // Returns void because the fatal gtest assertions inside need it. The search is told to
    // include inactive objects, since the popup is still switched off here.
    void Open() {
        ToQuietBattle(CM::OneMugen);
        pop = engine::FindObjectOfType<PopChallengeEnd>(true);
        ASSERT_NE(pop, nullptr);
        ASSERT_FALSE(pop->gameObject()->activeSelf());
    }
};

TEST_F(ChallengeResult, OpensOnceWithTimeMoneyAndLevels) {
    Open();
    ChaLvupData::LvUp(SCT::PotHP);
    ChaLvupData::LvUp(SCT::DragonUp);
    ChaLvupData::LvUp(SCT::DragonUp);
    // Read before the popup opens, because opening shifts the plus sign left to make room for the
    // digits.
    const float plusX = pop->plusObj->transform()->localPosition.x;
    pop->GenerateChallengeEnd(1234, 754, false);
    EXPECT_TRUE(pop->gameObject()->activeSelf());
    EXPECT_TRUE(pop->buttonCanvas->activeSelf());
    EXPECT_EQ(pop->time->text, "12:34");
    EXPECT_EQ(pop->mpText->text, "1234");
    EXPECT_FLOAT_EQ(pop->plusObj->transform()->localPosition.x, plusX - 22 * 3);  // ceil(44 / 2) per extra digit
    // The levels raised above must land in their own slots: one step for the first, two for the
    // second, and zero for a skill that was never raised.
    EXPECT_EQ(pop->setLvs[0]->text, "1");   // PotHP
    EXPECT_EQ(pop->setLvs[10]->text, "2");  // DragonUp
    EXPECT_EQ(pop->setLvs[16]->text, "0");  // SkillQueen
    h.Step(60);  // the board grows in after a second
    EXPECT_NEAR(pop->resultBoard->transform()->localScale.x, 1, 1e-4f);
    // A second call changes nothing.
    pop->GenerateChallengeEnd(5, 10, true);
    EXPECT_EQ(pop->time->text, "12:34");
    EXPECT_EQ(pop->mpText->text, "1234");
    // The second call passed true, so false here shows that the first outcome was kept.
    EXPECT_FALSE(pop->isClear);
    EXPECT_FLOAT_EQ(pop->plusObj->transform()->localPosition.x, plusX - 22 * 3);
}

TEST_F(ChallengeResult, RetryLoadsAChallengeBattleWithAnInterstitialAndMapGoesBackWithout) {
    Open();
    pop->GenerateChallengeEnd(0, 30, false);
    pop->toRetry();
    FadeManager* fade = FadeManager::Instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->isFading);
    EXPECT_EQ(fade->GetSceneName(), "Game");
    EXPECT_TRUE(fade->isStartAd);
    EXPECT_TRUE(Main::isChallengeBattle());

    // The first press has already started a scene change, so the map button is tried in a new
    // battle, with the popup and the fade manager looked up again.
    Reload(CM::OneMugen);
    h.Step(90);
    pop = engine::FindObjectOfType<PopChallengeEnd>(true);
    pop->GenerateChallengeEnd(0, 30, false);
    pop->OnToMap();
    fade = FadeManager::Instance();
    EXPECT_TRUE(fade->isFading);
    EXPECT_EQ(fade->GetSceneName(), "Challenge");
    EXPECT_FALSE(fade->isStartAd);
}

TEST_F(ChallengeResult, ShareComposesThePictureAndTheMessageBehindAWhiteBacking) {
    Open();
    pop->GenerateChallengeEnd(10, 300, true);
    int shared = 0;
    std::string message;
    bool backed = false;
    // The observer notes whether the backing is on at the moment of sharing. After the steps it
    // must be off again, so a check made only at the end could not tell that it was ever shown.
    pop->shareObserver = [&](const engine::Picture&, const std::string& m) {
        ++shared;
        message = m;
        backed = pop->pshotoWhiteBack->activeSelf();
    };
    pop->OnShare();
    h.Step(2);
    EXPECT_EQ(shared, 1);
    EXPECT_TRUE(backed);
    EXPECT_FALSE(pop->pshotoWhiteBack->activeSelf());
    EXPECT_EQ(message, PopChallengeEnd::ShareMessage(CM::OneMugen, true));
}

}  // namespace
