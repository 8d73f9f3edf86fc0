/*
 * Plays a list of rounds from the map, attempt by attempt, and returns a row of results for each
 * attempt. Run boots the scenes, walks to the map and shops if the policy buys; PlayOnce enters
 * the round, lets a BattlePlayer fight and copies its result into a row; BackToMap then leaves the
 * result popup. They all act through the same hand_, so each step relies on the scene the one
 * before left open. ClearedAll judges the rows afterwards and depends on the order in which Run
 * adds them.
 */
#include "AutoPlayer.h"

#include <algorithm>

#include "SceneWalker.h"
#include "ShopPlayer.h"
#include "StageRound.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/state/Constants.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/state/TutorialManager.h"
#include "game/scenes/GameScenes.h"

AutoPlayer::AutoPlayer(engine::TestHarness& h, Options options) : h_(h), options_(std::move(options)), hand_(h) {}

// Stages are numbered from 1 across the areas. With 5 stages to an area, n = 7 gives area 6 / 5 +
// 1 = 2 and stage 6 % 5 + 1 = 2.
std::vector<std::unique_ptr<Round>> AutoPlayer::Stages(int first, int last) {
    std::vector<std::unique_ptr<Round>> out;
    for (int n = first; n <= last; ++n)
        out.push_back(std::make_unique<StageRound>(static_cast<uint8_t>((n - 1) / Constants::STAGE_PER_AREA + 1),
                                                   static_cast<uint8_t>((n - 1) % Constants::STAGE_PER_AREA + 1)));
    return out;
}

// Walks the rows once, taking the run of rows that carry each round's label; the last of them
// decides. A round without rows counts as not cleared, so a run that stopped early gives false.
bool AutoPlayer::ClearedAll(const std::vector<RunRow>& rows, const std::vector<std::unique_ptr<Round>>& rounds) {
    size_t k = 0;
    for (const auto& round : rounds) {
        bool won = false;
        while (k < rows.size() && rows[k].stage == round->Label()) won = rows[k++].won;
        if (!won) return false;
    }
    return true;
}

std::vector<RunRow> AutoPlayer::Run(const std::vector<std::unique_ptr<Round>>& rounds) {
    std::vector<RunRow> rows;
    RegisterGameScenes();
    h_.Boot("Select");
    if (options_.stagesCleared) {
        for (uint8_t a = 1; a <= Constants::AREA_MAX; ++a)
            for (uint8_t s = 1; s <= Constants::STAGE_PER_AREA; ++s)
                SaveDataManager::SaveToClearStage(a, s, Constants::ClearStat::Clear);
        for (auto t : {TutorialManager::TutorialNo::BattleStart1, TutorialManager::TutorialNo::BattleStart2})
            SaveDataManager::SetTutorialEnd(t);
        // The map was loaded before these saves were written, so it is loaded again to start from
        // them.
        h_.LoadScene("Select");
    }
    // Seeded after the loading, so random draws made there, once or twice depending on the
    // options, do not shift the run.
    engine::Random::InitState(options_.seed);
    hand_.Wait(30);
    for (const auto& round : rounds) {
        if (options_.onRound) options_.onRound(*round);
        bool won = false;
        for (int attempt = 1; attempt <= options_.maxAttempts && !won; ++attempt) {
            if (!SceneWalker::WalkTo(hand_, "Select")) return rows;
            std::string bought;
            if (options_.policy.purchases) {
                ShopPlayer shop(hand_);
                for (auto t : shop.BuyGreedily())
                    bought += (bought.empty() ? "" : " ") + std::to_string(static_cast<int>(t));
            }
            RunRow row = PlayOnce(*round, attempt, bought);
            rows.push_back(row);
            if (options_.onBattle) options_.onBattle(row);
            won = row.won;
            // After the last round the result is already in the rows, so failing to get back does
            // not end the run; a further attempt walks to the map again anyway.
            if (!BackToMap() && round != rounds.back()) return rows;
        }
        // A round lost in all its attempts ends the run, and later rounds get no rows.
        if (!won) break;
    }
    return rows;
}

RunRow AutoPlayer::PlayOnce(Round& round, int attempt, const std::string& bought) {
    RunRow row;
    row.stage = round.Label();
    row.policy = options_.policy.name;
    row.attempt = attempt;
    row.bought = bought;
    const bool entered = round.Enter(hand_);
    // Asked after Enter because a round may buy on its way in, and before the early return so that
    // purchases show even when the battle was not reached.
    const std::string more = round.Bought();
    if (!more.empty()) row.bought += (row.bought.empty() ? "" : " ") + more;
    if (!entered) return row;
    BattlePlayer::Options o;
    o.useSkills = options_.policy.skills;
    o.frameCap = round.FrameCap() > 0 ? round.FrameCap() : options_.battleFrameCap;
    BattlePlayer player(hand_, o);
    player.onStop = round.StopHandler();
    BattleResult r = player.Play();
    // An unfinished battle still fills its row, but it can never count as won.
    if (!r.finished)
        engine::Log::Error("autoplayer: battle " + row.stage + " not over after " + std::to_string(r.frames) +
                           " frames (director state " + std::to_string(r.lastState) + ", " +
                           std::to_string(r.summons) + " summons)");
    row.battleSeconds = r.gameSeconds;
    // A challenge battle pays challenge money instead of magic power.
    row.magicPower = r.challengeLevel > 0 ? static_cast<uint32_t>(std::min<int64_t>(r.challengeMoney, UINT32_MAX)) : r.gotMP;
    row.potHP = r.potHP;
    row.potHPMax = r.potHPMax;
    row.won = r.finished && r.won;
    row.merges = r.merges;
    row.summons = r.summons;
    row.skills = r.skills;
    row.level = r.challengeLevel;
    return row;
}

// Through the result popup's map button (a challenge's leads to the challenge screen, left by
// its map button; a clear's may lead through a story) back to the map.
bool AutoPlayer::BackToMap() {
    // Counts 10 for each pass, so 180 passes at most; a pass that taps may wait longer than that.
    for (int i = 0; i < 30 * 60 && SceneWalker::Active() == "Game"; i += 10) {
        // No taps during a fade. After a tap it waits for the fade or the scene change, so that
        // the same button is not pressed twice.
        if (!SceneWalker::Fading() && (hand_.TapNamedEither("MapButton", "ToChallengeButton")))
            hand_.WaitUntil([] { return SceneWalker::Fading() || SceneWalker::Active() != "Game"; }, 30);
        else
            hand_.Wait(10);
    }
    const bool back = SceneWalker::WalkTo(hand_, "Select");
    if (!back) engine::Log::Error("autoplayer: not back on the map; the scene is " + SceneWalker::Active());
    return back;
}
