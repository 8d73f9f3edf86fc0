/*
 * Looks up a power-up's value, price or description by level, copying the numbered fields into an
 * array to index them.
 */
#include "game/common/tables/CostList.h"

#include "engine/core/Log.h"

float CostList::GetValue(uint32_t lv) const {
    const float values[10] = {Value0, Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9};
    if (lv > MAX_LV) {
        engine::Log::Error("PowerupCost: the power-up " + std::to_string(static_cast<int>(CodeNo)) +
                           " has no value for level " + std::to_string(lv) + "; the value of level 9 is used");
        // Keeps the index inside the ten values.
        lv = MAX_LV;
    }
    return values[lv];
}

uint32_t CostList::Price(uint32_t n) const {
    const uint32_t prices[9] = {Lv1, Lv2, Lv3, Lv4, Lv5, Lv6, Lv7, Lv8, Lv9};
    // Prices start at 1 but the array at 0, so n = 1 reads Lv1 from index 0.
    return (n >= 1 && n <= 9) ? prices[n - 1] : 0;
}

const std::string& CostList::Description(uint32_t n) const {
    // Static, because the returned reference must outlive the call.
    static const std::string kNone;
    const std::string* texts[9] = {&Description1, &Description2, &Description3, &Description4, &Description5,
                                   &Description6, &Description7, &Description8, &Description9};
    return (n >= 1 && n <= 9) ? *texts[n - 1] : kNone;
}
