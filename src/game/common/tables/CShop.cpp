/*
 * Turns thirty separate price columns into a list indexed by level; lvsSet must run after the
 * columns are filled and before GetCost.
 */
#include "game/common/tables/CShop.h"

void CShop::lvsSet() {
    const int64_t prices[MAX_LV] = {Lv1,  Lv2,  Lv3,  Lv4,  Lv5,  Lv6,  Lv7,  Lv8,  Lv9,  Lv10,
                                    Lv11, Lv12, Lv13, Lv14, Lv15, Lv16, Lv17, Lv18, Lv19, Lv20,
                                    Lv21, Lv22, Lv23, Lv24, Lv25, Lv26, Lv27, Lv28, Lv29, Lv30};
    lvs.assign(MAX_LV + 1, 0);
    // Level 1 takes prices[0] and level 30 takes prices[29].
    for (int n = 1; n <= MAX_LV; ++n) lvs[static_cast<size_t>(n)] = prices[n - 1];
}

int64_t CShop::GetCost(int lv) const {
    if (lv < 0 || static_cast<size_t>(lv) >= lvs.size()) return 0;
    return lvs[static_cast<size_t>(lv)];
}
