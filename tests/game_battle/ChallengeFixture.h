#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"
#include "game/battle/challenge/ChaLvupBar.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/challenge/ChallengeLvup.h"
#include "game/battle/popups/PopChallengeEnd.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaSpawnData.h"

// The scene "Game" as a challenge battle on the test harness, with the real board, clock,
// level-up popup and result popup. Cards are flung with touches: a press on the card, drags,
// a release.
class ChallengeFixture : public BoardFixture {
protected:
    using SCT = Constants::SkillChallengeType;
    using CM = Constants::ChallengeMode;

    ChallengeBattleManager* cbm = nullptr;
    ChallengeLvup* lvup = nullptr;

    void BuildChallenge(CM mode = CM::OneFiveMin, uint32_t seed = 1) {
        if (std::getenv("QP_ECHO_LOGS")) h.EchoLogs(true);
        RegisterGameScenes();
        Main::SetChallengeBattle();
        Main::challengeMode = mode;
        h.Boot("Game");
        Main::SetChallengeBattle();
        Main::challengeMode = mode;
        engine::Random::InitState(seed);
        haptics = platform::Haptics::SetBackend(std::make_unique<platform::FakeHaptics>());
        for (TNo t : {TNo::BattleStart1, TNo::BattleStart2, TNo::BeginMonsterMarge, TNo::BeginSkill})
            SaveDataManager::SetTutorialEnd(t);
        board = engine::FindObjectOfType<GameMain>();
        bm = engine::FindObjectOfType<BattleManager>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(bm, nullptr);
        cbm = bm->challengeBManager.get();
        ASSERT_NE(cbm, nullptr);
        lvup = cbm->challengeLvup.get();
        ASSERT_NE(lvup, nullptr);
    }
    // The scene loaded again for another mode on the same harness.
    void Reload(CM mode) {
        Main::SetChallengeBattle();
        Main::challengeMode = mode;
        h.LoadScene("Game");
        board = engine::FindObjectOfType<GameMain>();
        bm = engine::FindObjectOfType<BattleManager>();
        ASSERT_NE(bm, nullptr);
        cbm = bm->challengeBManager.get();
        lvup = cbm->challengeLvup.get();
    }
    // Builds, runs to Battle, and keeps heroes away (no wave rows) so a test places what it needs.
    void ToQuietBattle(CM mode = CM::OneFiveMin) {
        BuildChallenge(mode);
        h.Step();  // the clock has loaded its waves
        ChaSpawnData::challengeSpawns.clear();
        ASSERT_TRUE(h.StepUntil([this] { return bm->currentStat == GS::Battle; }, 30 * 30));
        h.Step();
    }
    // Every experience level needs `exp`.
    static void FlatExp(uint32_t exp) {
        for (auto& e : ChaLvupData::expTable) e = exp;
    }
    // Only `keep` can still be offered: every other kind is at its highest level.
    static void OnlyOffer(std::initializer_list<SCT> keep) {
        for (size_t i = 0; i < ChaLvupData::cSkillNo.size(); ++i) {
            bool kept = false;
            for (SCT k : keep) kept = kept || ChaLvupData::cSkillNo[i] == k;
            ChaLvupData::cLvs[i] = kept ? 0 : ChaLvupData::cLvMaxs[i];
        }
    }
    ChaLvupBar* Card(int n) const { return lvup->checkSkills[static_cast<size_t>(n)].get(); }
    engine::Vector2 ScreenOf(engine::GameObject* go) const { return Screen(go->transform()->position()); }
    // Waits for the dealt cards to be ready for a fling.
    bool WaitForCards(int cap = 90) {
        return h.StepUntil([this] { return lvup->gameObject()->activeSelf() && lvup->isSelectWait; }, cap) &&
               (h.Step(12), true);
    }
    // Press on the card's body, drag `dx` screen pixels sideways in four moves, release there.
    void Fling(ChaLvupBar* card, float dx) {
        const engine::Vector2 p = ScreenOf(card->moveObj.get());
        h.TouchDown(p);
        h.Step();
        for (int i = 1; i <= 4; ++i) {
            h.TouchMove({p.x + dx * static_cast<float>(i) / 4, p.y});
            h.Step();
        }
        h.TouchUp({p.x + dx, p.y});
        h.Step();
    }
    // A level-up from `exp` experience: the bar fills, the director stops, the cards come.
    bool GainExp(uint32_t exp) {
        bm->gotEXP = exp;
        cbm->ExpUpdate(exp);
        return h.StepUntil([this] { return bm->currentStat == GS::Stop && lvup->gameObject()->activeSelf(); }, 60) &&
               WaitForCards();
    }
    bool BackToBattle(int cap = 90) {
        return h.StepUntil([this] { return bm->currentStat == GS::Battle; }, cap);
    }
};
