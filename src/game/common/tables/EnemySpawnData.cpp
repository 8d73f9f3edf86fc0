/*
 * Fills a fixed array of stage records from the "EnemySpawns" table and answers lookups by area
 * and stage. Load turns each row's area and stage into a slot and copies the row there. The
 * lookups go through GetEnemys, which computes the same slot. Until Load has run, the array is
 * empty and each lookup logs an error and gets the shared empty record.
 */
#include "game/common/tables/EnemySpawnData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/tables/EnemySpawnsJSON.h"
#include "game/common/tables/TableReader.h"

void EnemySpawnData::Load() {
    // Sized before the table is read, so a missing table leaves valid empty records.
    StageAreaData.assign(SLOT_COUNT, EnemySpawns{});
    EnemySpawnsJSON table;
    TableReader::ReadRows("EnemySpawns", table.inputData);
    for (size_t i = 0; i < table.inputData.size(); ++i) {
        const EnemySpawns& row = table.inputData[i];
        // Rows with area 0 are passed over without a log entry.
        if (row.Area == 0) continue;
        uint8_t slot = Constants::GetStageCnt(row.Area, row.Stage);
        if (slot >= SLOT_COUNT) {
            TableReader::RowError("EnemySpawns", i,
                                  "names the stage " + std::to_string(row.Area) + "-" + std::to_string(row.Stage) +
                                      ", whose slot " + std::to_string(slot) + " is outside the table");
            continue;
        }
        // When two rows share a slot, the later one wins.
        StageAreaData[slot] = row;
    }
}

const EnemySpawns& EnemySpawnData::GetEnemys(uint8_t area, uint8_t stage) {
    static const EnemySpawns kEmpty;
    uint8_t slot = Constants::GetStageCnt(area, stage);
    // Tested against the current size, not SLOT_COUNT, so a call before Load is also caught.
    if (slot >= StageAreaData.size()) {
        engine::Log::Error("EnemySpawnData: no record for the stage " + std::to_string(area) + "-" + std::to_string(stage));
        return kEmpty;
    }
    return StageAreaData[slot];
}

bool EnemySpawnData::GetisThisStageSpawnEnemy(uint8_t area, uint8_t stage, Constants::CharacterID cid) {
    const EnemySpawns& rec = GetEnemys(area, stage);
    for (int n = 1; n <= ONE_WAVE_MAX_SPAWN; ++n)
        if (rec.GetID(n) == cid) return true;
    return false;
}

int EnemySpawnData::GetMaxWave(uint8_t /*area*/, uint8_t /*stage*/) { return 99; }

void EnemySpawnData::ResetForTests() { StageAreaData.clear(); }
