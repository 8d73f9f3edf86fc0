#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace aak {

// The identity-card number check and age helpers.
class UnitUtils {
public:
    // An 18-character number: a first digit 1 to 8, 16 digits, then the check character (a digit
    // or X, either case) of ISO 7064 MOD 11-2 over the first 17.
    static bool checkIdentify(const std::string& text);
    // The age from the birth date in a 15- or 18-character number; 0 when it cannot be read.
    static int32_t getAgetFromIdentify(const std::string& text);
    // Full years from `birthday` to today (local date); 0 for a date after today.
    static int32_t getAgeByDate(std::chrono::year_month_day birthday);
};

}  // namespace aak
