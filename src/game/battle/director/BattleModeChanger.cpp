/*
 * Start switches off challengeBattleUIs in a normal battle and normalBattleUIs otherwise, skipping
 * empty references.
 */
#include "game/battle/director/BattleModeChanger.h"

#include "game/common/state/Main.h"

void BattleModeChanger::Start() {
    auto& hidden = Main::isNormalBattle() ? challengeBattleUIs : normalBattleUIs;
    for (auto& go : hidden)
        if (go) go->SetActive(false);
}
