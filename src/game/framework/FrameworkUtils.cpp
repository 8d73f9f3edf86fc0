/*
 * Trims byte order marks from text and supplies the persistent player id. A stored id is returned
 * as it is; otherwise 16 random bytes are drawn, stamped as a version 4 UUID, written as hex
 * behind the platform prefix and saved.
 */
#include "game/framework/FrameworkUtils.h"

#include <openssl/rand.h>

#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SharedLibrary.h"
#include "game/framework/FrameworkPlatform.h"

namespace {
// libcrypto's random bytes, the library opened on the first id drawn; without it the
// fallback below draws them.
bool CryptoRandomBytes(unsigned char* bytes, int count) {
    // Both statics are initialised once, so a failed lookup is not retried and later calls use the
    // fallback too.
    static engine::SharedLibrary library("libcrypto", {"libcrypto.so.3", "libcrypto.so", "libcrypto.3.dylib", "libcrypto.dylib"});
    static auto* randBytes = library.Function<decltype(RAND_bytes)>("RAND_bytes");
    return randBytes && randBytes(bytes, count) == 1;
}
}  // namespace

std::string_view FrameworkUtils::StripBom(std::string_view text) {
    // One mark is three bytes in UTF-8; text made of nothing but marks ends up empty.
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    while (text.substr(0, 3) == kBom) text.remove_prefix(3);
    while (text.size() >= 3 && text.substr(text.size() - 3) == kBom) text.remove_suffix(3);
    return text;
}

std::string FrameworkUtils::GetRandomUserId() {
    std::string stored = engine::PlayerPrefs::GetString("player-uuid", "");
    if (!stored.empty()) {
        engine::Log::Info(stored);
        return stored;
    }
    unsigned char bytes[16];
    if (!CryptoRandomBytes(bytes, sizeof bytes)) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    // Keeps the low four bits and sets the high four to 4: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Keeps the low six bits and sets the top two to binary 10: 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant
    std::string id = FrameworkPlatform::IsIPhone() ? "ios" : FrameworkPlatform::IsAndroid() ? "android" : "player";
    // Two digits and the terminating zero that snprintf writes.
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        id += hex;
    }
    engine::PlayerPrefs::SetString("player-uuid", id);
    if (!engine::PlayerPrefs::Save()) engine::Log::Error("FrameworkUtils: the player id could not be saved");
    return id;
}
