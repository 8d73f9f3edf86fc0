#include "game/battle/director/BattleModeChanger.h"

#include "game/common/Main.h"

void BattleModeChanger::Start() {
    auto& hidden = Main::isNormalBattle() ? challengeBattleUIs : normalBattleUIs;
    for (auto& go : hidden)
        if (go) go->SetActive(false);
}
