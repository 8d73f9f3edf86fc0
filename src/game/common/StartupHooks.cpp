/*
 * Registers six named startup callbacks with the engine, five of which call a Load(), and one
 * reset callback that runs ResetForTests() on ten classes in a fixed order. The lambdas capture
 * nothing and forward to static functions, so they depend on no object's lifetime.
 */
#include "game/common/StartupHooks.h"

#include "engine/core/Engine.h"
#include "game/common/AppUtils.h"
#include "game/common/ChaLvupData.h"
#include "game/common/ChaShopData.h"
#include "game/common/ChaSpawnData.h"
#include "game/common/CharacterStatus.h"
#include "game/common/DebugScript.h"
#include "game/common/EnemySpawnData.h"
#include "game/common/Main.h"
#include "game/common/PowerUpData.h"
#include "game/common/SaveDataManager.h"

void RegisterCommonStartupHooks() {
    engine::Engine::RegisterStartupHook("Main", [] { Main::StartupHook(); });
    engine::Engine::RegisterStartupHook("CharacterStatus", [] { CharacterStatus::Load(); });
    engine::Engine::RegisterStartupHook("EnemySpawnData", [] { EnemySpawnData::Load(); });
    engine::Engine::RegisterStartupHook("PowerUpData", [] { PowerUpData::Load(); });
    engine::Engine::RegisterStartupHook("ChaLvupData", [] { ChaLvupData::Load(); });
    engine::Engine::RegisterStartupHook("ChaShopData", [] { ChaShopData::Load(); });

    // Hooks stay registered across engine resets, so the resets are added only once.
    static bool resetsAdded = false;
    // A repeated call has already registered the startup hooks above again; this flag holds back
    // only the reset hook.
    if (resetsAdded) return;
    resetsAdded = true;
    // SaveDataManager, ChaSpawnData, DebugScript and AppUtils are reset here although they have no
    // startup hook above.
    engine::Engine::AddResetHook([] {
        Main::ResetForTests();
        SaveDataManager::ResetForTests();
        CharacterStatus::ResetForTests();
        EnemySpawnData::ResetForTests();
        PowerUpData::ResetForTests();
        ChaLvupData::ResetForTests();
        ChaShopData::ResetForTests();
        ChaSpawnData::ResetForTests();
        DebugScript::ResetForTests();
        AppUtils::ResetForTests();
    });
}
