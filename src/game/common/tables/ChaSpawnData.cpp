/*
 * Picks the hero wave that applies at a moment of a challenge battle and tracks which enemy and
 * boss of it come next. StageLoad must run first: it keeps the rows of one mode and resets the
 * shared wave state. GetSpawns then turns elapsed time into a round and remembers that round's
 * row, which SpawnTime, GetBoss and EnemyStatusUp read afterwards. Returned row pointers point
 * into the loaded list, so they end with the next StageLoad.
 */
#include "game/common/tables/ChaSpawnData.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/common/tables/CSpawnJson.h"
#include "game/common/tables/TableReader.h"

using CM = Constants::ChallengeMode;

void ChaSpawnData::ResetWaveState() {
    mugenLoopCnt = 0;
    // Rounds count from 1, so -1 makes the first GetSpawns call of a battle enter a new round.
    prevRound = -1;
    prevIndex = -1;
    isNextBoss = false;
    isOnceAlerm = false;
    enemyNo = 1;
    enemyMaxNo = 1;
    bossNo = 1;
    bossMaxNo = 1;
}

void ChaSpawnData::StageLoad(CM cMode) {
    challengeSpawns.clear();
    interval = 0;
    isMugenMode = cMode == CM::OneMugen || cMode == CM::TwoMugen;
    ResetWaveState();

    CSpawnJson waves;
    TableReader::ReadRows("CEnePat", waves.inputData);
    for (const CSpawn& row : waves.inputData)
        if (row.GetChaMode() == cMode) challengeSpawns.push_back(row);
    const std::string mode = std::to_string(static_cast<int>(cMode));
    if (challengeSpawns.empty()) {
        engine::Log::Error("Table \"CEnePat\" has no rows for the challenge mode " + mode + "; no hero will come");
        return;
    }
    if (challengeSpawns.front().Interval <= 0) {
        engine::Log::Error("Table \"CEnePat\": the challenge mode " + mode + " has the Interval " +
                           std::to_string(challengeSpawns.front().Interval) + ", which must be above 0; no hero will come");
        challengeSpawns.clear();
        return;
    }
    // The first kept row sets the round length for the whole mode; the Interval of later rows is
    // not read.
    interval = challengeSpawns.front().Interval;
    bool hasFirstRound = false;
    for (const CSpawn& row : challengeSpawns) hasFirstRound = hasFirstRound || row.Round == 1;
    if (!hasFirstRound)
        engine::Log::Error("Table \"CEnePat\": the challenge mode " + mode +
                           " has no round 1; no hero comes until a round that has a row");
}

const CSpawn* ChaSpawnData::GetSpawns(float time) {
    if (challengeSpawns.empty() || interval <= 0) return nullptr;
    if (isMugenMode) {
        // At 4000 seconds two loops of 1800 are complete, so the count is 2 and the waves are
        // looked up at 400 seconds.
        mugenLoopCnt = static_cast<int>(std::floor(time / MUGEN_LOOP_TIME));
        time = std::fmod(time, MUGEN_LOOP_TIME);
    }
    // With an interval of 60, second 59 is still round 1 and second 60 starts round 2.
    int round = static_cast<int>(std::floor(time / static_cast<float>(interval))) + 1;
    if (round == prevRound) {
        // Each call within a round advances the enemy number and wraps it: with a maximum of 3 the
        // calls give 1, 2, 3, 1.
        if (++enemyNo > enemyMaxNo) enemyNo = 1;
    } else {
        prevRound = round;
        // A round without a row leaves prevIndex alone, so the previous row stays in force.
        for (size_t i = 0; i < challengeSpawns.size(); ++i) {
            if (challengeSpawns[i].Round == round) {
                prevIndex = static_cast<int>(i);
                break;
            }
        }
        if (prevIndex < 0) return nullptr;
        const CSpawn& row = challengeSpawns[static_cast<size_t>(prevIndex)];
        if (row.Boss1 != Constants::CharacterID::None) {
            isNextBoss = true;
            isOnceAlerm = true;
        }
        enemyNo = 1;
        enemyMaxNo = row.GetMaxNo();
        bossNo = 1;
        bossMaxNo = row.GetBossMaxNo();
    }
    return GetBoss();
}

float ChaSpawnData::SpawnTime() {
    const CSpawn* row = GetBoss();
    return row ? row->Spawn : 10.0f;
}

const CSpawn* ChaSpawnData::GetBoss() {
    if (prevIndex < 0 || static_cast<size_t>(prevIndex) >= challengeSpawns.size()) return nullptr;
    return &challengeSpawns[static_cast<size_t>(prevIndex)];
}

void ChaSpawnData::NextBossSet() {
    // With two bosses the first call moves on to boss 2, and the second call ends the boss phase.
    ++bossNo;
    if (bossNo > bossMaxNo) isNextBoss = false;
}

float ChaSpawnData::EnemyStatusUp() {
    const CSpawn* row = GetBoss();
    if (!row) return 1.0f;
    float up = row->StatusUP > 0 ? row->StatusUP : 1.0f;
    // Each finished loop adds 5 to the factor: a row value of 2 becomes 12 in the third pass,
    // where the count is 2.
    if (isMugenMode) up += 5.0f * static_cast<float>(mugenLoopCnt);
    return up;
}

void ChaSpawnData::ResetForTests() {
    challengeSpawns.clear();
    interval = 0;
    isMugenMode = false;
    ResetWaveState();
}
