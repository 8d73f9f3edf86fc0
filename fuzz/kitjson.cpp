// The kit's JSON object and array readers, and writing back what they read.
#include "FuzzSupport.h"
#include "game/kit/json/JSONArray.h"
#include "game/kit/json/JSONObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Bytes(data, size));
    try {
        aak::JSONObject object(text);
        (void)object.toString();
    } catch (const std::exception&) {
    }
    try {
        aak::JSONArray array(text);
        (void)array.toString();
    } catch (const std::exception&) {
    }
    return 0;
}
