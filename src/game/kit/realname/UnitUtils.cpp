/*
 * Checks identity-card numbers and works out an age from the birth date inside them. Two
 * independent paths share the digit helpers: checkIdentify tests form and check character, while
 * getAgetFromIdentify reads the date and passes it to getAgeByDate. Neither calls the other, so an
 * age says nothing about the check character.
 */
#include "game/kit/realname/UnitUtils.h"

#include <ctime>

#include "engine/core/Time.h"

namespace aak {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Stops at the first non-digit, so `out` may hold a partial number when this returns false.
bool ReadDigits(const std::string& text, size_t from, size_t count, int& out) {
    if (from + count > text.size()) return false;
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (!IsDigit(text[i])) return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool UnitUtils::checkIdentify(const std::string& text) {
    if (text.size() != 18) return false;
    if (text[0] < '1' || text[0] > '8') return false;
    for (size_t i = 1; i < 17; ++i)
        if (!IsDigit(text[i])) return false;
    const char last = text[17] == 'x' ? 'X' : text[17];
    if (!IsDigit(last) && last != 'X') return false;
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kCheck[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    // The weighted sum modulo 11 picks the check character: 1 followed by sixteen zeros sums to 7,
    // and kCheck[7] is '5'.
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) sum += (text[i] - '0') * kWeights[i];
    return kCheck[sum % 11] == last;
}

int32_t UnitUtils::getAgetFromIdentify(const std::string& text) {
    if (text.size() < 15) return 0;
    int y = 0, m = 0, d = 0;
    bool read = text.size() == 15 ? ReadDigits(text, 6, 2, y) && ReadDigits(text, 8, 2, m) && ReadDigits(text, 10, 2, d)
                                  : ReadDigits(text, 6, 4, y) && ReadDigits(text, 10, 2, m) && ReadDigits(text, 12, 2, d);
    if (!read) return 0;
    // The short form has a two-digit year, so "900215" from index 6 means 15 February 1990.
    if (text.size() == 15) y += 1900;
    std::chrono::year_month_day birthday{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                         std::chrono::day(static_cast<unsigned>(d))};
    // Turns down dates such as 30 February before any arithmetic.
    if (!birthday.ok()) return 0;
    return getAgeByDate(birthday);
}

int32_t UnitUtils::getAgeByDate(std::chrono::year_month_day birthday) {
    std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::Now());
    std::tm local{};
    localtime_r(&now, &local);
    const int ty = local.tm_year + 1900, tm = local.tm_mon + 1, td = local.tm_mday;
    const int by = static_cast<int>(birthday.year()), bm = static_cast<int>(static_cast<unsigned>(birthday.month())),
              bd = static_cast<int>(static_cast<unsigned>(birthday.day()));
    if (by > ty || (by == ty && (bm > tm || (bm == tm && bd > td)))) return 0;
    int age = ty - by;
    // The birthday has not come yet this year: born 15 June 2010, on 14 June 2024 the age is 14 -
    // 1 = 13.
    if (tm < bm || (tm == bm && td < bd)) --age;
    return age;
}

}  // namespace aak
