// The data tables of assets/Resources: the input is given to every table reader at once.
#include "FuzzSupport.h"
#include "engine/core/Resources.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/ChaSpawnData.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/tables/PowerUpData.h"
#include "game/framework/ScriptableZDADConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // This folder lies beside the assets and data folders, so ClearData does not empty it; each
    // input overwrites the same nine files instead. The last name has a subfolder, which Put
    // creates.
    const std::string folder = fuzz::Scratch() + "/tables";
    for (const char* name : {"Status", "EnemySpawns", "PowerupCost", "CLvup", "CExp", "CShop", "CEnePat",
                             "ZDAdConfigData", "AndroidConfig/ZDADLocalData"})
        fuzz::Put(folder + "/" + name + ".json", fuzz::Bytes(data, size));
    // Set once the files are in place and before the first Load, because the readers below are
    // given no path themselves.
    engine::Resources::SetOverrideFolder(folder);
    CharacterStatus::Load();
    EnemySpawnData::Load();
    PowerUpData::Load();
    ChaLvupData::Load();
    ChaShopData::Load();
    ChaSpawnData::StageLoad(Constants::ChallengeMode::OneMugen);
    (void)ScriptableZDADConfig::Load();
    return 0;
}
