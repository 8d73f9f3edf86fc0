// Sound definitions of assets/sounds: the library reads the folder, then every clip is made.
#include "FuzzSupport.h"
#include "engine/audio/SoundLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Put(fuzz::AssetsFolder() + "/sounds/fuzz.json", fuzz::Bytes(data, size));
    engine::SoundLibrary::ResetForTests();
    for (const auto& name : engine::SoundLibrary::Names()) (void)engine::SoundLibrary::Clip(name);
    engine::SoundLibrary::ResetForTests();
    return 0;
}
