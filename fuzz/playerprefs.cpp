// The engine's preference store file.
#include "FuzzSupport.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearData();
    fuzz::Put(engine::Files::PersistentPath("playerprefs.json"), fuzz::Bytes(data, size));
    // Unload sits between writing the file and the first read, so values held from the previous
    // input do not stand in for this one.
    engine::PlayerPrefs::Unload();
    (void)engine::PlayerPrefs::GetInt("key");
    (void)engine::PlayerPrefs::GetFloat("key");
    (void)engine::PlayerPrefs::GetString("key");
    engine::PlayerPrefs::SetInt("fuzz", 1);
    (void)engine::PlayerPrefs::Save();
    // Copied after Save, to pick up what the store wrote.
    fuzz::EmitData();
    engine::PlayerPrefs::Unload();
    return 0;
}
