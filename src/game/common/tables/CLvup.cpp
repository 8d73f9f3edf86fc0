/*
 * Maps a level number to its text column, so callers can loop over levels.
 */
#include "game/common/tables/CLvup.h"

const std::string& CLvup::LvText(int n) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kNone;
    switch (n) {
        case 1: return Lv1;
        case 2: return Lv2;
        case 3: return Lv3;
        case 4: return Lv4;
        case 5: return Lv5;
        case 6: return Lv6;
        case 7: return Lv7;
        case 8: return Lv8;
        case 9: return Lv9;
        case 10: return Lv10;
        default: return kNone;
    }
}
