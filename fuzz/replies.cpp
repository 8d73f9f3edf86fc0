// Replies of the kit's server, read as the kit's services read them.
#include "FuzzSupport.h"
#include "game/kit/entity/LoginResponseData.h"
#include "game/kit/entity/RegisterResponseData.h"
#include "game/kit/entity/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Bytes(data, size));
    (void)aak::LoginResponseData::fromJson(text);
    (void)aak::RegisterResponseData::fromJson(text);
    (void)aak::UserData::getUserFromJson(text);
    return 0;
}
