/*
 * Checks the real-name form's validation and the small time helpers around it: identity numbers,
 * names, ages and clock texts. The validity tests run tables of accepted and refused inputs
 * through static functions. Where a result depends on today's date, the test harness fixes the
 * clock and the time zone is set to UTC, so the same age and day stamp come out on any machine.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "game/kit/realname/RealNameDialog.h"
#include "game/kit/realname/UnitUtils.h"
#include "game/kit/utils/TimeUtil.h"

using namespace aak;

namespace {

TEST(IdentityTest, TheNumberIsEighteenCharactersWithItsCheckCharacter) {
    struct Case {
        const char* number;
        bool valid;
    };
    // The last character is computed from the 17 before it. For the first number the weighted sum
    // is 167, which leaves 2 modulo 11, and 2 stands for X. The whole text must match, so an extra
    // character in front, behind or as a line break is refused.
    const Case cases[] = {
        {"11010519491231002X", true},    // the standard's samples
        {"440524188001010014", true},
        {"11010519491231002x", true},    // a small x reads as X
        {"110105194912310021", false},   // wrong check character
        {"44052418800101001X", false},
        {"11010519491231002", false},    // 17 characters
        {"11010519491231002X1", false},  // 19: a valid number with more after it
        {"a11010519491231002X", false},  // more before it
        {"01010519491231002X", false},   // the first digit is 1 to 8
        {"91010519491231002X", false},
        {"1101051949123100|X", false},
        {"11010519491231002|", false},
        {"", false},
        {"11010519491231002X\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UnitUtils::checkIdentify(c.number), c.valid) << c.number;
}

TEST(IdentityTest, ANameIsTwoOrMoreHanCharactersOrMiddleDots) {
    struct Case {
        const char* name;
        bool valid;
    };
    // The middle dot joins the parts of a name and counts as a character. The last case has a
    // stray byte after a valid character, which is not UTF-8 and must be refused.
    const Case cases[] = {
        {"张三", true},  {"阿·卜", true}, {"张", false},       {"张3", false}, {"张san", false},
        {"张 三", false}, {"", false},    {"\xE5\xBC\xA0\xFF", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RealNameDialog::isValidName(c.name), c.valid) << c.name;
    // Trimming also removes the wide blank U+3000. It must come before the name check, because a
    // blank within the name is refused.
    EXPECT_EQ(RealNameDialog::trim(" 张三\u3000"), "张三");
    EXPECT_TRUE(RealNameDialog::isValidName(RealNameDialog::trim(" 张三\u3000")));
    EXPECT_EQ(RealNameDialog::trim("\t 11010519491231002X \n"), "11010519491231002X");
}

TEST(IdentityTest, AgesCountFullYearsToToday) {
    engine::TestHarness h;  // the clock stands at 2026-01-01 00:00 UTC
    // Ages use the local date. In a zone west of Greenwich it would still be 31 December 2025, and
    // the first age would be 25. tzset makes the C library read the changed variable.
    setenv("TZ", "UTC0", 1);
    tzset();
    using namespace std::chrono;
    EXPECT_EQ(UnitUtils::getAgeByDate(2000y / January / 1), 26);
    EXPECT_EQ(UnitUtils::getAgeByDate(2000y / January / 2), 25);  // birthday later this year
    EXPECT_EQ(UnitUtils::getAgeByDate(2026y / January / 1), 0);
    EXPECT_EQ(UnitUtils::getAgeByDate(2026y / March / 1), 0);     // in the future
    // Born on 31 December 1949, so the 76th birthday was the day before.
    EXPECT_EQ(UnitUtils::getAgetFromIdentify("11010519491231002X"), 76);
    EXPECT_EQ(UnitUtils::getAgetFromIdentify("110105491231002"), 76);  // 15 characters: 19 + yyMMdd
    EXPECT_EQ(UnitUtils::getAgetFromIdentify("11010519490231002X"), 0);  // no 31 February
    // Ten characters match neither the long nor the short form. The answer 0 is the same as for a
    // newborn, so callers cannot tell the two apart.
    EXPECT_EQ(UnitUtils::getAgetFromIdentify("1101051949"), 0);
    unsetenv("TZ");
    tzset();
}

TEST(IdentityTest, ClockTextsAndTheDayStamp) {
    // Removes one leading zero, so "00" keeps a digit.
    EXPECT_EQ(TimeUtil::dripZero("08"), "8");
    EXPECT_EQ(TimeUtil::dripZero("00"), "0");
    EXPECT_EQ(TimeUtil::dripZero("20"), "20");
    // The result is in seconds since midnight: 20:30 gives 73800. A text that cannot be read gives
    // 0, the same as midnight.
    EXPECT_EQ(TimeUtil::getTimeByClock("20:30"), 20 * 3600 + 30 * 60);
    EXPECT_EQ(TimeUtil::getTimeByClock("08:05"), 8 * 3600 + 5 * 60);
    EXPECT_EQ(TimeUtil::getTimeByClock(""), 0);
    EXPECT_EQ(TimeUtil::getTimeByClock("ab:cd"), 0);
    engine::TestHarness h;
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(TimeUtil::today(), 104);  // 2026-01-01 is a Thursday
    unsetenv("TZ");
    tzset();
}

}  // namespace
