// "GameConf.json" of the application package.
#include "FuzzSupport.h"
#include "game/framework/ZDCoreUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Put truncates the file, so each input replaces the last one without clearing the folder.
    fuzz::Put(fuzz::AssetsFolder() + "/package/GameConf.json", fuzz::Bytes(data, size));
    (void)ZDCoreUtils::GetGameConf();
    return 0;
}
