/*
 * Turns a component's place in one list of names into its execution order and registers the types
 * with the engine. Apply goes through Place and ValueOf, so moving a name in the list changes the
 * values of the names around it.
 */
#include "game/battle/director/BattleExecutionOrder.h"

#include "game/battle/challenge/ChaLvupBar.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/challenge/ChallengeLvup.h"
#include "game/battle/commentary/JikkyouManager.h"
#include "game/battle/director/BattleManager.h"
#include "game/battle/effects/MaouAnim.h"
#include "game/battle/effects/TrapAttack.h"

const std::vector<std::string>& BattleExecutionOrder::Names() {
    static const std::vector<std::string> names = {
        "BattleManager", "ChallengeBattleManager", "GameMain", "ChallengeLvup", "ChaLvupBar",
        "MargeAnimManager", "PotAnim", "MaouAnim", "TrapAttack", "JikkyouManager"};
    return names;
}

int BattleExecutionOrder::ValueOf(const std::string& name) {
    const auto& names = Names();
    // Index 0 gives -100 and index 9 gives -10. A misspelt name falls through to 0, the default
    // order, without an error.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return -100 + static_cast<int>(i) * 10;
    return 0;
}

void BattleExecutionOrder::Apply() {
    Place<BattleManager>("BattleManager");
    Place<ChallengeBattleManager>("ChallengeBattleManager");
    Place<ChallengeLvup>("ChallengeLvup");
    Place<ChaLvupBar>("ChaLvupBar");
    Place<MaouAnim>("MaouAnim");
    Place<TrapAttack>("TrapAttack");
    Place<JikkyouManager>("JikkyouManager");
}
