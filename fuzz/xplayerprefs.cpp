// "xplayerprefs.sav" and its backup preference. The first byte picks what the rest is:
// 0 the file as is, 1 the payload of a well-formed file (so the JSON reader is reached past
// the checksum), 2 the backup preference's text beside a damaged file.
#include "FuzzSupport.h"
#include "engine/core/PlayerPrefs.h"
#include "game/framework/XPlayerPrefs.h"
#include "game/framework/XPlayerPrefsSaveModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 3;
    const std::string rest(fuzz::Bytes(data + 1, size - 1));
    fuzz::ClearData();
    engine::PlayerPrefs::Unload();
    XPlayerPrefs::ResetForTests();
    const std::string file = XPlayerPrefs::GetSavePath();
    if (mode == 0) fuzz::Put(file, rest);
    if (mode == 1) fuzz::Put(file, XPlayerPrefsSaveModel::BuildImage(rest));
    if (mode == 2) {
        fuzz::Put(file, "SAVE");
        engine::PlayerPrefs::SetString(XPlayerPrefsSaveModel::BackupKey(XPlayerPrefs::SaveFileName), rest);
    }
    (void)XPlayerPrefs::GetInt("key");
    (void)XPlayerPrefs::GetString("key");
    (void)XPlayerPrefs::GetVector3("key");
    XPlayerPrefs::SetInt("fuzz", 1);
    XPlayerPrefs::Save();
    fuzz::EmitData();
    XPlayerPrefs::ResetForTests();
    engine::PlayerPrefs::Unload();
    return 0;
}
