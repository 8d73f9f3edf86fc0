/*
 * Plays short scripts and checks, frame by frame, how talk bubbles appear, type their text, get
 * skipped and are cleared away. Scripts are lists of JSON fragments, many built by Bubble();
 * Play() starts one, and the tests then read the live objects in story->fukidashiM->talks, where
 * the bubbles stand in script order. Animation times are tested as frame numbers at 30 frames a
 * second, so 0.5 s is frame 15.
 */
#include "StoryTestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/world/SpriteRenderer.h"
#include "game/story/talk/TalkSet.h"

namespace {

// Gives the inside of a JSON object without its braces. The text goes in unescaped, so a line
// break is passed as "\\n" and becomes a break when the JSON is read. extra must bring its own
// leading comma; a key it repeats, such as TalkChara, has to win over the one written here, which
// the tests with speaker 257 rely on.
std::string Bubble(const char* talk, const char* extra = "") {
    return std::string(R"("TalkNo":0,"TalkChara":769,"Talk":")") + talk + "\"" + extra;
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): あ is E3 81 82, of
// which E3 alone is counted, giving 1 where size() gives 3.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

class TalkTest : public StoryTest {
protected:
    // at() throws on a wrong index instead of reading past the end. The helpers hand out borrowed
    // pointers, which must not be used once the log is cleared.
    TalkSet* Talk(size_t i = 0) { return story->fukidashiM->talks.at(i).get(); }
    std::string Line(size_t line, size_t talk = 0) { return Talk(talk)->fukidashiTexts.at(line)->text; }
    engine::Transform* LineT(size_t line, size_t talk = 0) { return Talk(talk)->fukidashiTexts.at(line)->transform(); }
    engine::Transform* BubbleT(size_t talk = 0) { return Talk(talk)->currentFukidashi->transform(); }
    engine::SpriteRenderer* Inner(size_t talk = 0) {
        return BubbleT(talk)->Find("fukidashiIn")->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    // Steps until `frames` frames have run since the bubble was made (in the first frame).
    void UntilFrame(int frames) { h.Step(frames - frame_), frame_ = frames; }
    int frame_ = 1;
};

TEST_F(TalkTest, AOneLineBubbleSlidesItsIconInThenPopsAndTypesInTheCentreLine) {
    // In area 2 a speaker who is not on the stage speaks from the left.
    Play(2, 1, Script({Bubble("あいうえおかきくけこ").c_str(), R"("TalkNo":1)", R"("TalkNo":2)"}));
    TalkSet* talk = Talk();
    ASSERT_TRUE(talk->iconLeft);
    engine::Transform* icon = talk->iconLeft->transform();
    const float iconPlace = -285;
    EXPECT_LT(icon->localPosition.x, iconPlace);
    // One frame has run, so the icon has left its start, ICON_MOVE_X to the left of its place, but
    // has not arrived.
    EXPECT_GT(icon->localPosition.x, iconPlace - TalkSet::ICON_MOVE_X);
    EXPECT_EQ(BubbleT()->localScale.x, 0) << "the bubble waits at scale 0 for its pop";
    EXPECT_EQ(LineT(0)->localPosition.y, LineT(1)->localPosition.y) << "one line sits in the centre";
    EXPECT_EQ(Line(0), "");

    UntilFrame(15);  // 0.5 s
    EXPECT_FLOAT_EQ(icon->localPosition.x, iconPlace);
    EXPECT_LT(BubbleT()->localScale.x, 0.05f);
    // Looks for the first character rather than an empty text, because the line may already hold
    // the wide spaces that stand in for untyped characters.
    EXPECT_EQ(Line(0).find("あ"), std::string::npos) << "nothing typed yet";
    // Typing starts at 0.5 s and takes 0.05 s a character: (0.77 - 0.5) / 0.05 is about 5 of 10.
    // Wide spaces (U+3000) fill the rest, so the count is already 10 and the typed part does not
    // shift.
    UntilFrame(23);  // about 0.77 s: half the line is typed, the rest holds its place
    const std::string half = Line(0);
    EXPECT_EQ(CodePoints(half), 10u);
    EXPECT_EQ(half.rfind("あいうえ", 0), 0u);
    EXPECT_NE(half.find("\u3000"), std::string::npos);
    EXPECT_GT(BubbleT()->localScale.x, 0.3f);
    UntilFrame(31);
    EXPECT_EQ(Line(0), "あいうえおかきくけこ");
    EXPECT_FLOAT_EQ(BubbleT()->localScale.x, 1);
    EXPECT_FLOAT_EQ(talk->iconLeft->GetSpRenderer()->color.a, 1);
}

TEST_F(TalkTest, TheLogScrollsToItsTopWhereTheNewestBubbleStands) {
    Play(1, 1, Script({Bubble("いち").c_str(), Bubble("に").c_str(), Bubble("さん").c_str(), Bubble("よん").c_str(),
                       R"("TalkNo":1,"Talk":"ご","TalkChara":769)", R"("TalkNo":2)"}));
    engine::ScrollRect* scroll = story->fukidashiM->sRect.get();
    h.Step(2);
    // Moves the log to its bottom first; otherwise the position of 1 checked below could simply be
    // where it stood before the tap.
    scroll->SetVerticalNormalizedPosition(0);
    h.Tap(kNextButton);
    h.Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The newest bubble is the last child and stands above the others.
    EXPECT_GT(Talk(4)->transform()->position().y, Talk(3)->transform()->position().y);
}

TEST_F(TalkTest, TwoLinesTypeOneAfterTheOtherAboveAndBelowTheCentre) {
    Play(1, 1, Script({Bubble("あいうえ\\nかきくけこさ").c_str(), R"("TalkNo":1)"}));
    // Two lines of normal size sit 18 above and below the centre; the large size uses 25, and
    // three lines use 46, 0 and -46.
    EXPECT_FLOAT_EQ(LineT(0)->localPosition.y, 18);
    EXPECT_FLOAT_EQ(LineT(1)->localPosition.y, -18);
    UntilFrame(22);  // 0.73 s: the first line (0.5-0.7 s) is done, the second (0.7-1.0 s) has begun
    EXPECT_EQ(Line(0), "あいうえ");
    EXPECT_NE(Line(1).find("\u3000"), std::string::npos);
    // Typed characters and filler together always make up the full six of this line.
    EXPECT_EQ(CodePoints(Line(1)), 6u);
    UntilFrame(31);
    EXPECT_EQ(Line(1), "かきくけこさ");
    EXPECT_EQ(Line(2), "");
}

TEST_F(TalkTest, LargeTwoLineTextsSitTwentyFiveAboveAndBelowAndThreeLinesKeepTheirPlaces) {
    Play(1, 1, Script({Bubble("大きい\\n声", R"(,"TalkSize":"大","TalkPos":"中央")").c_str(), Bubble("い\\nろ\\nは").c_str()}));
    EXPECT_FLOAT_EQ(LineT(0)->localPosition.y, 25);
    EXPECT_FLOAT_EQ(LineT(1)->localPosition.y, -25);
    // The large size sets both the font and the height of the line's box to 50, while "TalkPos" 中央
    // centres the text. The second bubble names neither and stays left-aligned.
    EXPECT_EQ(Talk(0)->fukidashiTexts[0]->fontSize, 50);
    EXPECT_EQ(Talk(0)->fukidashiTexts[0]->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(Talk(0)->fukidashiTexts[0]->rectTransform()->sizeDelta.y, 50);
    EXPECT_FLOAT_EQ(LineT(0, 1)->localPosition.y, 46);
    EXPECT_FLOAT_EQ(LineT(1, 1)->localPosition.y, 0);
    EXPECT_FLOAT_EQ(LineT(2, 1)->localPosition.y, -46);
    EXPECT_EQ(Talk(1)->fukidashiTexts[0]->alignment, engine::TextAnchor::MiddleLeft);
}

TEST_F(TalkTest, AdvancingDuringTypingShowsEveryBubbleFinishedAtOnce) {
    Play(1, 1,
         Script({Bubble("ひとつめの　ながい　せりふ").c_str(), Bubble("にばんめ", R"(,"TalkChara":257,"Fukidashi":"ふわふわ")").c_str(),
                 R"("TalkNo":1,"Talk":"つぎ","TalkChara":769)", R"("TalkNo":2)"}));
    // Frame 4 is about 0.13 s, well before typing starts at 0.5 s, so the finished texts below can
    // come from the tap alone.
    h.Step(3);
    h.Tap(kNextButton);
    EXPECT_EQ(Line(0, 0), "ひとつめの　ながい　せりふ");
    EXPECT_EQ(Line(0, 1), "にばんめ");
    EXPECT_FLOAT_EQ(BubbleT(0)->localScale.x, 1);
    EXPECT_FLOAT_EQ(Inner(1)->color.a, 1);
    EXPECT_FLOAT_EQ(Talk(1)->iconRight->transform()->localPosition.x, 285);
    // The same tap also moves the story on: the two finished bubbles stay and the new one joins
    // them at index 2.
    EXPECT_EQ(story->fukidashiM->talks.size(), 3u);
    EXPECT_EQ(Line(0, 2), "") << "the new talk types on its own";
}

TEST_F(TalkTest, AdvancingAfterTheTypingLeavesTheWobbleRunning) {
    Play(1, 1, Script({Bubble("あ", R"(,"Fukidashi":"ふわふわ")").c_str(), R"("TalkNo":1)", R"("TalkNo":2)"}));
    // This bubble shape starts at scale 0.9 with a clear inner picture, unlike the normal one,
    // which pops from scale 0.
    EXPECT_NEAR(BubbleT()->localScale.x, 0.9f, 1e-5);
    EXPECT_FLOAT_EQ(Inner()->color.a, 0);
    UntilFrame(19);  // 0.63 s: typed, still wobbling
    EXPECT_EQ(Line(0), "あ");
    EXPECT_TRUE(engine::Tweens::IsTweening(BubbleT()));
    // Called directly rather than through a tap, so the skip is tested without the story advancing
    // to the next talk. A completed tween would have put the alpha at 1, which the 0.8 limit below
    // rules out.
    story->fukidashiM->AnimSkip();
    EXPECT_TRUE(engine::Tweens::IsTweening(BubbleT())) << "nothing is completed once the text is out";
    EXPECT_LT(Inner()->color.a, 0.8f);
    UntilFrame(40);  // 1.33 s
    EXPECT_FLOAT_EQ(Inner()->color.a, 1);
    EXPECT_FLOAT_EQ(BubbleT()->localScale.x, 1);
}

TEST_F(TalkTest, ASpikyBubbleShowsItsPictureAtHalfASecondAndARightSpeakerGetsTheRightLook) {
    Play(1, 1, Script({Bubble("えい！", R"(,"TalkChara":257,"Fukidashi":"トゲトゲ")").c_str(), R"("TalkNo":1)"}));
    EXPECT_EQ(Talk()->currentFukidashi->name, "fukidashiToge_R");
    EXPECT_FLOAT_EQ(Inner()->color.a, 0);
    // Frames 14 (0.47 s) and 16 (0.53 s) lie on either side of the switch at 0.5 s; frame 15
    // itself is left out because rounding could decide it either way.
    UntilFrame(14);
    EXPECT_FLOAT_EQ(Inner()->color.a, 0);
    UntilFrame(16);
    EXPECT_FLOAT_EQ(Inner()->color.a, 1);
    // Parts that this speaker and shape do not use are gone, leaving their references empty.
    EXPECT_FALSE(Talk()->fukidashiNormal_L);
    EXPECT_FALSE(Talk()->iconLeft);
    EXPECT_FALSE(Talk()->narration);
}

TEST_F(TalkTest, ANarrationShowsItsTextAtOnceWithoutBubbleOrIconAndIsNotSkipped) {
    Play(1, 1, Script({R"("TalkNo":0,"Talk":"むかしむかし","Fukidashi":"ナレーション")", R"("TalkNo":1)"}));
    TalkSet* talk = Talk();
    engine::Text* text = talk->narration.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "むかしむかし");
    h.Step();
    EXPECT_FALSE(talk->iconLeft);
    EXPECT_FALSE(talk->iconRight);
    EXPECT_FALSE(talk->fukidashiNormal_L);
    // Kept from the middle of the fade, so that the check after AnimSkip() shows the skip neither
    // finished nor changed it.
    const float alpha = text->color.a;
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    talk->AnimSkip();
    EXPECT_FLOAT_EQ(text->color.a, alpha);
    h.Step(14);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FLOAT_EQ(text->transform()->localPosition.y, 0);
}

// A release clears the log: its bubbles are destroyed and forgotten, their tweens end with
// them, and later advances never reach them.
TEST_F(TalkTest, AReleaseDestroysTheLogAndLaterAdvancesNeverTouchItsBubbles) {
    Play(1, 1,
         Script({Bubble("ひとつめ").c_str(), Bubble("ふたつめ").c_str(), R"("TalkNo":1,"ScreenEffect":2,"ScreenEffectTime":0.2)",
                 R"("TalkNo":2,"Talk":"あらたに","TalkChara":769)", R"("TalkNo":3)"}));
    // Copies the references before the log forgets them. They do not keep the objects alive, so
    // each one testing false afterwards proves its bubble was destroyed.
    std::vector<engine::Ref<engine::GameObject>> old = story->fukidashiM->fukidashis;
    h.Tap(kNextButton);
    EXPECT_TRUE(story->fukidashiM->talks.empty());
    EXPECT_TRUE(story->fukidashiM->fukidashis.empty());
    EXPECT_TRUE(story->fukidashiM->currentFukidashiNo.empty());
    for (auto& go : old) EXPECT_FALSE(go);
    // A result of 0 means no bubble tween was left under the shared id to be completed.
    EXPECT_EQ(engine::Tweens::CompleteById(TalkSet::setID), 0);
    h.Tap(kNextButton);
    EXPECT_EQ(story->fukidashiM->talks.size(), 1u);
    // Clearing, skipping on an empty log and clearing again must all do no harm. The 40 frames
    // after that outlast the typing, so a tween still reaching for a destroyed bubble would show
    // up as a logged exception.
    story->fukidashiM->deleteAllTalk();
    story->fukidashiM->AnimSkip();
    story->fukidashiM->deleteAllTalk();
    h.Step(40);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Exception), 0);
}
