#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/commentary/Jikkyou.h"
#include "game/battle/commentary/JikkyouWords.h"

// The commentary queue: lines wait here and show one at a time, on the demon-lord-side or the
// hero-side bubble. A cut-in goes to the front. After the battle's end nothing is accepted.
class JikkyouManager : public engine::Component {
public:
    engine::Ref<Jikkyou> PlayerJikkyou;
    engine::Ref<Jikkyou> EnemyJikkyou;
    std::vector<bool> reservePlayerFlg;
    std::vector<int> reserveRank;
    std::vector<JikkyouWords> reserveJikkyouWord;
    float secondsCheck = 0;
    bool isEndToStop = false;

    void FixedUpdate() override;

    // A missing row is dropped without a word.
    void AddMessage(const std::optional<JikkyouWords>& row, bool isPlayer, int rank, bool isWarikomi);
    void EndMessage();

    size_t QueueLength() const { return reserveJikkyouWord.size(); }

private:
    bool AnyShowing() const;
    void TryStart();
};
