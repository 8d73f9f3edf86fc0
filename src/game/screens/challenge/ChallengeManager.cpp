/*
 * Runs the challenge menu: it shows the clear marks, switches between two canvases, and leaves for
 * the battle or the map through the FadeManager. Links that are not set are skipped.
 */
#include "game/screens/challenge/ChallengeManager.h"

#include "game/common/scene/FadeManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

void ChallengeManager::Start() {
    if (soundM) soundM->BGMPlayChallenge();
    using CM = Constants::ChallengeMode;
    const std::pair<engine::Image*, CM> marks[] = {
        {clearMark5.get(), CM::OneFiveMin}, {clearMark7.get(), CM::OneSevenMin}, {clearMark10.get(), CM::OneTenMin}};
    // Marks are only ever hidden here, so they must be active in the built scene. The endless mode
    // has none.
    for (auto [mark, mode] : marks)
        if (mark && !SaveDataManager::isChallengeCleared(mode)) mark->gameObject()->SetActive(false);
    ShowStat();
}

void ChallengeManager::SelectChallenge(Constants::ChallengeMode setChallenge) {
    if (soundM) soundM->SEUI_OK();
    // Stored before the load is requested, so the battle scene can read the chosen mode.
    Main::challengeMode = setChallenge;
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadScene(Constants::SCENE::CHALLENGE_Game, -1, false);
}

void ChallengeManager::OnToSelectMapScene() {
    if (soundM) soundM->SEUI_OK();
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadScene(Constants::SCENE::MAP, -1, false);
}

void ChallengeManager::StatChange(ChallengeStat setNextStat) {
    // ShowStat makes both values equal again, so the next request is accepted.
    if (chaStat != nextStat) return;
    nextStat = setNextStat;
    ShowStat();
}

void ChallengeManager::StartToChallengeMode() {
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadScene(Constants::SCENE::CHALLENGE_Game, -1, false);
}

void ChallengeManager::ShowStat() {
    // The switch has no transition: the asked screen shows at once, which ends the switch.
    if (chaSelectCanvas) chaSelectCanvas->SetEnabled(nextStat == ChallengeStat::ModeSelect);
    if (chaShopCanvas) chaShopCanvas->SetEnabled(nextStat == ChallengeStat::Shop);
    chaStat = nextStat;
}
