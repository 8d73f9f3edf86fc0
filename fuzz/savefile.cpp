// "SaveFile.sav", loaded as the game loads it at start (every key, defaults written back).
#include "FuzzSupport.h"
#include "game/common/state/SaveDataManager.h"
#include "platform/save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearData();
    fuzz::Put(fuzz::DataFolder() + "/" + platform::SaveFile::kDefaultFileName, fuzz::Bytes(data, size));
    platform::SaveFile::ResetForTests();
    SaveDataManager::ResetForTests();
    SaveDataManager::SaveDataInitialize();
    fuzz::EmitData();
    return 0;
}
