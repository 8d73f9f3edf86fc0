/*
 * Hands the engine named start-up callbacks that prepare the main state and load the data tables,
 * plus one reset callback that clears the game-wide state between tests. The start-up callbacks
 * are passed on at each call, while a static flag lets the reset callback through only the first
 * time.
 */
#include "game/common/state/StartupHooks.h"

#include "engine/core/Engine.h"
#include "game/common/util/AppUtils.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/ChaSpawnData.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/util/DebugScript.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/state/Main.h"
#include "game/common/tables/PowerUpData.h"
#include "game/common/state/SaveDataManager.h"

void RegisterCommonStartupHooks() {
    engine::Engine::RegisterStartupHook("Main", [] { Main::StartupHook(); });
    engine::Engine::RegisterStartupHook("CharacterStatus", [] { CharacterStatus::Load(); });
    engine::Engine::RegisterStartupHook("EnemySpawnData", [] { EnemySpawnData::Load(); });
    engine::Engine::RegisterStartupHook("PowerUpData", [] { PowerUpData::Load(); });
    engine::Engine::RegisterStartupHook("ChaLvupData", [] { ChaLvupData::Load(); });
    engine::Engine::RegisterStartupHook("ChaShopData", [] { ChaShopData::Load(); });

    // Hooks stay registered across engine resets, so the resets are added only once.
    static bool resetsAdded = false;
    if (resetsAdded) return;
    resetsAdded = true;
    engine::Engine::AddResetHook([] {
        Main::ResetForTests();
        SaveDataManager::ResetForTests();
        CharacterStatus::ResetForTests();
        EnemySpawnData::ResetForTests();
        PowerUpData::ResetForTests();
        ChaLvupData::ResetForTests();
        ChaShopData::ResetForTests();
        // ChaSpawnData, DebugScript and AppUtils have no start-up hook above, but their state has
        // to be cleared between tests too.
        ChaSpawnData::ResetForTests();
        DebugScript::ResetForTests();
        AppUtils::ResetForTests();
    });
}
