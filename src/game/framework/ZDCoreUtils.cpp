/*
 * Static helpers that mostly forward to a Java utility class, handing it the current activity
 * where it needs one. Calls that return an answer from Java go through Query, which turns an
 * exception into a log line and a fallback value. Commands such as BroadcastCommand and
 * SocialShare are not wrapped, so their exceptions reach the caller. The rest reads the game
 * configuration from the assets, hashes text with a libcrypto loaded at run time and checks the
 * system language.
 */
#include "game/framework/ZDCoreUtils.h"

#include <openssl/evp.h>

#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/SharedLibrary.h"
#include "game/framework/FrameworkPlatform.h"
#include "game/framework/FrameworkUtils.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidNames.h"

using platform::AndroidJavaClass;
using platform::AndroidJavaObject;
using platform::AndroidNames;

namespace {

// The class is looked up once, on first use. If the constructor throws, the static stays unset and
// the next call tries again.
const AndroidJavaClass& Utils() {
    static const AndroidJavaClass cls(AndroidNames::kUtilsClass);
    return cls;
}

// Only the player class is cached; the activity is read each time because Android can replace it
// while the process lives.
AndroidJavaObject Activity() {
    static const AndroidJavaClass player(AndroidNames::kPlayerClass);
    return player.GetStatic<AndroidJavaObject>("currentActivity");
}

// A query that answers `fallback` when anything on the Android side fails.
template <typename R, typename F>
R Query(const char* method, R fallback, F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("ZDCoreUtils.") + method + " failed: " + e.what());
        return fallback;
    }
}

}  // namespace

// An empty file and a failed read both come back as an empty string; only the log tells them
// apart.
std::string ZDCoreUtils::ReadTextFileFromAssets(const std::string& fileName) {
    return Query<std::string>("ReadTextFileFromAssets", "", [&] {
        return Utils().CallStatic<std::string>("readTextFileFromAssets", Activity(), fileName);
    });
}

// The fallback here is the word "unknown", so a test for an empty string does not detect a
// failure.
std::string ZDCoreUtils::GetDeviceCRC() {
    return Query<std::string>("GetDeviceCRC", "unknown", [] { return Utils().CallStatic<std::string>("getDeviceCRC", Activity()); });
}

std::string ZDCoreUtils::GetAppName() {
    return Query<std::string>("GetAppName", "unknown", [] { return Utils().CallStatic<std::string>("getAppName", Activity()); });
}

std::string ZDCoreUtils::GetAppVersion() {
    return Query<std::string>("GetAppVersion", "unknown", [] { return Utils().CallStatic<std::string>("getAppVersion", Activity()); });
}

// A failed query counts as a release build.
bool ZDCoreUtils::IsDebugVersion() {
    return Query<bool>("IsDebugVersion", false, [] { return Utils().CallStatic<bool>("isDebugVersion", Activity()); });
}

std::string ZDCoreUtils::EncodeBase64(const std::string& value) {
    return Query<std::string>("EncodeBase64", "", [&] { return Utils().CallStatic<std::string>("encodeBase64", value); });
}

std::string ZDCoreUtils::DecodeBase64(const std::string& value) {
    return Query<std::string>("DecodeBase64", "", [&] { return Utils().CallStatic<std::string>("decodeBase64", value); });
}

void ZDCoreUtils::BroadcastCommand(int code, const std::string& command) {
    Utils().CallStatic("broadcastCommand", Activity(), static_cast<int32_t>(code), command);
}

// Title "Win", description "Play now" and url U give "【Win】", a line break, then "Play now U".
// Without a title the bracketed line is dropped.
std::string ZDCoreUtils::ShareMessage(const std::string& title, const std::string& desc, const std::string& url) {
    if (title.empty()) return desc + " " + url;
    return "【" + title + "】\n" + desc + " " + url;
}

void ZDCoreUtils::SocialShare(const std::string& title, const std::string& desc, const std::string& url,
                              const std::string& imagePath) {
    Utils().CallStatic("openShareDialog", Activity(), ShareMessage(title, desc, url), imagePath);
}

void ZDCoreUtils::ShowAlertDialog(const std::string& title, const std::string& desc) {
    if (FrameworkPlatform::IsEditor()) {
        engine::Log::Warning("[" + title + "]" + desc);
        return;
    }
    try {
        Utils().CallStatic("showAlertDialog", Activity(), title, desc);
    } catch (const std::exception&) {
        // The alert is a courtesy; its failure changes nothing for the caller.
    }
}

void ZDCoreUtils::ExecApplicationQuit() { Utils().CallStatic("execApplicationQuit"); }

// Called on the activity itself and not on the utility class, so the running activity has to
// provide joinQQGroup.
bool ZDCoreUtils::JoinQQGroup() {
    return Query<bool>("JoinQQGroup", false, [] { return Activity().Call<bool>("joinQQGroup"); });
}

// The id travels as the text of command 1003, while ShowAchievement sends 1004 with empty text.
// Both numbers must agree with the receiver of the broadcast.
void ZDCoreUtils::UnlockAchievement(const std::string& achievementId) {
    engine::Log::Info("UnlockAchievement: " + achievementId);
    BroadcastCommand(1003, achievementId);
}

void ZDCoreUtils::ShowAchievement() { BroadcastCommand(1004, ""); }

// Callers get a usable GameConf in every handled case: an empty or failed read, malformed JSON, a
// field that does not convert, or a root that is not an object all yield the defaults.
ZDCoreUtils::GameConf ZDCoreUtils::GetGameConf() {
    std::string text = ReadTextFileFromAssets("GameConf.json");
    if (text.empty()) return GameConf{};
    try {
        engine::Json j = engine::Json::parse(FrameworkUtils::StripBom(text));
        if (!j.is_object()) return GameConf{};
        return j.get<GameConf>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GameConf.json is unreadable: ") + e.what());
        return GameConf{};
    }
}

// Returns lowercase hex, 32 characters for MD5's 16 bytes, or an empty string when the library
// functions are unavailable or the digest fails. An empty message still has a full hash.
std::string ZDCoreUtils::GetMD5Hash(const std::string& msg) {
    // libcrypto is opened on the first hash, so a run that hashes nothing never loads it.
    static engine::SharedLibrary library("libcrypto", {"libcrypto.so.3", "libcrypto.so", "libcrypto.3.dylib", "libcrypto.dylib"});
    // Looked up once: a null result is kept, so later calls return an empty string too. The
    // decltype takes the signature from the OpenSSL header without linking against the function.
    static auto* digestOf = library.Function<decltype(EVP_Digest)>("EVP_Digest");
    static auto* md5 = library.Function<decltype(EVP_md5)>("EVP_md5");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!digestOf || !md5 || digestOf(msg.data(), msg.size(), digest, &len, md5(), nullptr) != 1) return {};
    std::string out;
    // Two digits and the terminator. The zero padding in the format turns byte 10 into "0a", which
    // keeps the length fixed.
    char hex[3];
    for (unsigned int i = 0; i < len; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        out += hex;
    }
    return out;
}

// Tests the system language, not the region; any setting other than ChineseSimplified gives false.
bool ZDCoreUtils::isChineseUser() {
    return engine::Settings::Get().systemLanguage == engine::SystemLanguage::ChineseSimplified;
}
