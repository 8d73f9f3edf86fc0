#include <gtest/gtest.h>

#include "engine/graphics/ApproximateFontMetrics.h"
#include "engine/graphics/TextLayout.h"

using namespace engine;

namespace {
// The approximate measures: Latin 0.55 em, space 0.3 em, wide characters 1 em; lines 1.2 em.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (auto& l : r.lines) {
        std::string s;
        // Joining the runs drops their styling, so a line split by tags compares as one plain
        // string.
        for (auto& run : l.runs) s += run.text;
        out.push_back(s);
    }
    return out;
}
TextLayoutResult Lay(const std::string& text, float width, float height = 1000, TextAnchor align = TextAnchor::UpperLeft) {
    ApproximateFontMetrics m;
    TextSettings s;
    s.text = text;
    s.fontSize = 10;
    s.extent = {width, height};
    s.alignment = align;
    return TextLayout::Build(s, m);
}
}  // namespace

TEST(UiTextLayout, LinesWrapAtSpacesAndBesideWideCharactersAndBreakAtNewlines) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 40, {"aaa bbb", "ccc"}},           // 16.5 + 3 + 16.5 = 36 fits, the third word does not
        {"aaa bbb ccc", 1000, {"aaa bbb ccc"}},
        {"魔王の台所です", 35, {"魔王の", "台所で", "す"}},
        {"ab魔王", 25, {"ab魔", "王"}},
        {"one\ntwo\n", 1000, {"one", "two", ""}},
        {"abcdefghij", 22, {"abcd", "efgh", "ij"}},          // a word longer than the line is cut
    };
    // At width 25, "ab" and one wide character take 21 and a second would need 31. At width 22,
    // four letters take exactly 22, so a line may fill its width completely.
    for (auto& c : cases) EXPECT_EQ(Lines(Lay(c.text, c.width)), c.lines) << c.text;
}

TEST(UiTextLayout, RichTextTagsStyleRunsAndUnknownOrUnbalancedTagsShowAsText) {
    auto r = Lay("a<color=#ff000080>red<b>!</b></color><size=20>B</size>", 1000);
    ASSERT_EQ(r.lines.size(), 1u);
    auto& runs = r.lines[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].text, "red");
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_NEAR(runs[1].color.a, 128 / 255.0f, 1e-4);
    EXPECT_TRUE(runs[2].bold && runs[2].hasColor);
    EXPECT_EQ(runs[3].size, 20);
    // 20 * 1.2 = 24; the runs of size 10 alone would give 12.
    EXPECT_NEAR(r.lines[0].height, 24, 1e-4);  // the tallest run sets the line
    // The </b> closes the bold although <i> is still open; <i> never gets its own end tag, so it
    // stays as text.
    EXPECT_EQ(Lines(Lay("<b>bold <i>x</b> <wave>", 1000)), (std::vector<std::string>{"bold <i>x <wave>"}));
    EXPECT_EQ(TextLayout::PlainText("<color=red>赤</color>い"), "赤い");
}

TEST(UiTextLayout, AlignmentPlacesLinesAndTruncationKeepsWhatFits) {
    auto r = Lay("ab\nabcd", 100, 100, TextAnchor::MiddleRight);
    ASSERT_EQ(r.lines.size(), 2u);
    // Two letters are 11 wide and four are 22; each line is pushed right by what it leaves free.
    EXPECT_NEAR(r.lines[0].x, 100 - 11, 1e-4);
    EXPECT_NEAR(r.lines[1].x, 100 - 22, 1e-4);
    EXPECT_NEAR(r.lines[0].top, (100 - 24) / 2.0f, 1e-4);
    EXPECT_EQ(Lay("1\n2\n3", 100, 30).lines.size(), 2u);  // 12 per line: two fit
    EXPECT_EQ(Lay("1\n2\n3", 100, 5).lines.size(), 1u);   // the first line always shows
}
