/*
 * Hands the commentary loader to the engine as a start-up hook, then registers the templates and
 * applies the component order.
 */
#include "game/battle/director/BattleStartup.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/battle/commentary/JikkyouData.h"
#include "game/battle/director/BattleExecutionOrder.h"
#include "game/battle/effects/BattleTemplates.h"

void BattleStartup::Register() {
    engine::Engine::RegisterStartupHook("JikkyouData", [] { JikkyouData::Load(); });
    BattleTemplates::Register();
    BattleExecutionOrder::Apply();
    // Guards only the reset hook; the calls above run on every Register.
    static bool resetAdded = false;
    if (resetAdded) return;
    resetAdded = true;
    engine::Engine::AddResetHook([] { JikkyouData::ResetForTests(); });
}
