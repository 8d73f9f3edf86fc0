/*
 * Queues commentary in three parallel vectors and hands the front entry to a bubble once neither
 * bubble is showing. AddMessage tries the queue at once, and FixedUpdate tries it again on later
 * steps. The vectors must grow, shrink and clear together, since one index describes one line.
 */
#include "game/battle/commentary/JikkyouManager.h"

#include "engine/core/Time.h"

void JikkyouManager::AddMessage(const std::optional<JikkyouWords>& row, bool isPlayer, int rank, bool isWarikomi) {
    if (!row || isEndToStop) return;
    if (isWarikomi) {
        // A later cut-in goes ahead of an earlier one still waiting: A then B are shown as B, A.
        reservePlayerFlg.insert(reservePlayerFlg.begin(), isPlayer);
        reserveRank.insert(reserveRank.begin(), rank);
        reserveJikkyouWord.insert(reserveJikkyouWord.begin(), *row);
    } else {
        reservePlayerFlg.push_back(isPlayer);
        reserveRank.push_back(rank);
        reserveJikkyouWord.push_back(*row);
    }
    TryStart();
}

bool JikkyouManager::AnyShowing() const {
    return (PlayerJikkyou && PlayerJikkyou->GetisActive()) || (EnemyJikkyou && EnemyJikkyou->GetisActive());
}

void JikkyouManager::TryStart() {
    if (reserveJikkyouWord.empty() || AnyShowing()) return;
    Jikkyou* bubble = reservePlayerFlg.front() ? PlayerJikkyou.get() : EnemyJikkyou.get();
    // The row is copied because the erase below would leave a reference to it dangling.
    const JikkyouWords row = reserveJikkyouWord.front();
    const int rank = reserveRank.front();
    reservePlayerFlg.erase(reservePlayerFlg.begin());
    reserveRank.erase(reserveRank.begin());
    reserveJikkyouWord.erase(reserveJikkyouWord.begin());
    // With no bubble on that side the line is dropped, so it cannot block the queue.
    if (bubble) bubble->AddMessage(row, rank);
}

void JikkyouManager::FixedUpdate() {
    // The clock stops once it has reached a second; from then on every step tries the queue.
    if (secondsCheck < 1.0f) secondsCheck += engine::Time::deltaTime;
    if (secondsCheck >= 1.0f) TryStart();
}

void JikkyouManager::EndMessage() {
    reservePlayerFlg.clear();
    reserveRank.clear();
    reserveJikkyouWord.clear();
    isEndToStop = true;
    if (PlayerJikkyou) PlayerJikkyou->RestartDisplayTime();
    if (EnemyJikkyou) EnemyJikkyou->RestartDisplayTime();
}
