/*
 * Holds the commentary rows in a static table that Load replaces and GetData filters by speaker
 * and occasion.
 */
#include "game/battle/commentary/JikkyouData.h"

#include "game/battle/commentary/JikkyouJSON.h"
#include "game/common/util/KUtil.h"
#include "game/common/tables/TableReader.h"

void JikkyouData::Load() {
    JikkyouJSON table;
    TableReader::ReadRows(kAssetName, table.inputData);
    JikkyouCharacter = std::move(table.inputData);
}

std::optional<JikkyouWords> JikkyouData::GetData(Constants::CharacterID character, Constants::JikkyouPattern pattern) {
    std::vector<const JikkyouWords*> rows;
    // The pointers refer to rows inside the table, so it must not change before the copy is
    // returned.
    for (const JikkyouWords& w : JikkyouCharacter)
        if (w.Character == character && w.Pattern == static_cast<uint8_t>(pattern)) rows.push_back(&w);
    if (rows.empty()) return std::nullopt;
    if (rows.size() == 1) return *rows.front();
    // The size itself is passed as the upper bound, so this relies on GetRandom leaving it out.
    return *rows[static_cast<size_t>(KUtil::GetRandom(0, static_cast<int>(rows.size())))];
}
