// The kit's "aak.dat". An odd first byte scrambles the rest with the key in force before it is
// written, so the model reader is reached; an even one writes the rest as it is.
#include "FuzzSupport.h"
#include "game/kit/utils/SharedPreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string rest(fuzz::Bytes(data + 1, size - 1));
    if (data[0] & 1) {
        auto scrambled = aak::SharedPreferences::DataScrambler(rest);
        if (!scrambled) return 0;
        rest = *scrambled;
    }
    fuzz::ClearData();
    aak::SharedPreferences::ResetForTests();
    fuzz::Put(aak::SharedPreferences::GetSaveFilePath(), rest);
    for (const auto& key : aak::SharedPreferences::Keys()) {
        (void)aak::SharedPreferences::GetString(key);
        (void)aak::SharedPreferences::GetInt(key);
        (void)aak::SharedPreferences::GetFloat(key);
        (void)aak::SharedPreferences::GetBool(key);
    }
    aak::SharedPreferences::SetInt("fuzz", 1);
    fuzz::EmitData();
    aak::SharedPreferences::ResetForTests();
    return 0;
}
