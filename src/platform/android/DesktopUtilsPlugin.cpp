/*
 * Dispatches static calls by method name: a matching branch checks the argument count first, then
 * answers from package files, the settings or this machine, or just logs the request. Failures
 * found here leave as JavaException, with a Java exception name at the front of the message, so a
 * caller handles them like errors from the Android side. The path, checksum and Base64 helpers are
 * static and use no plug-in instance.
 */
#include "platform/android/DesktopUtilsPlugin.h"

#include <unistd.h>

#include <array>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/JavaArgs.h"

namespace platform {
namespace {

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// Takes the first source that yields something: a machine-id file, then the host name, then a
// fixed word, so the result is never empty. Machines that fall through to the fixed word share one
// identity and therefore one checksum.
std::string MachineIdentity() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (auto text = engine::Files::ReadText(path)) {
            std::string id = Trimmed(*text);
            if (!id.empty()) return id;
        }
    }
    // The array is zero-filled and its last byte is withheld from gethostname, so the name stays
    // terminated even if it is cut short.
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) == 0 && host[0]) return host.data();
    return "desktop";
}

}  // namespace

// Checks the name part by part between slashes: "a/b.txt" passes as "a" and "b.txt", while "a//b"
// and "../x" give an empty path. A backslash is refused anywhere in the name.
std::string DesktopUtilsPlugin::PackagePath(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/' || fileName.find('\\') != std::string::npos) return {};
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is caught: for "a/" the second
    // round starts at 2, finds an empty part and refuses the name.
    while (start <= fileName.size()) {
        size_t slash = fileName.find('/', start);
        std::string part = fileName.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return {};
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return engine::Resources::AssetPath("package/" + fileName);
}

std::string DesktopUtilsPlugin::DeviceChecksum() {
    // FNV-1a over the machine's identity: the identity itself never leaves the machine.
    uint64_t h = 1469598103934665603ull;
    // Reading the bytes as unsigned keeps values above 127 from being sign-extended into the upper
    // bits of the hash. Changing the prefix changes the checksum of every machine.
    for (unsigned char c : "quibblepot-device:" + MachineIdentity()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminator. Zero padding keeps the length fixed: a hash of 0x1f
    // would read "000000000000001f".
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string DesktopUtilsPlugin::EncodeBase64(const std::string& bytes) { return engine::Base64::Encode(bytes); }

std::string DesktopUtilsPlugin::DecodeBase64(const std::string& text) {
    auto bytes = engine::Base64::Decode(text);
    if (!bytes) throw JavaException("java.lang.IllegalArgumentException: bad base-64");
    return *bytes;
}

JavaValue DesktopUtilsPlugin::CallStatic(const std::string& method, const JavaArgs& args) {
    JavaArgReader a(method, args);
    if (method == "readTextFileFromAssets") {
        a.ExpectCount(2);
        // The name is the second argument; the first is counted but not read.
        std::string name = a.String(1);
        std::string path = PackagePath(name);
        if (path.empty()) throw JavaException("java.io.FileNotFoundException: " + name + " is not a package file");
        auto text = engine::Files::ReadText(path);
        if (!text) throw JavaException("java.io.FileNotFoundException: " + name);
        return *text;
    }
    if (method == "getDeviceCRC") {
        a.ExpectCount(1);
        // Worked out on the first call and kept for the process, so later calls do not read the
        // identity files again.
        static const std::string checksum = DeviceChecksum();
        return checksum;
    }
    if (method == "getAppName") {
        a.ExpectCount(1);
        return engine::Settings::Get().Value("app.name", "Quibblepot");
    }
    if (method == "getAppVersion") {
        a.ExpectCount(1);
        return engine::Settings::Get().Value("app.version", "1.0.0");
    }
    if (method == "isDebugVersion") {
        a.ExpectCount(1);
        return engine::Settings::Get().isDevelopmentBuild;
    }
    if (method == "encodeBase64") {
        a.ExpectCount(1);
        return EncodeBase64(a.String(0));
    }
    if (method == "decodeBase64") {
        a.ExpectCount(1);
        return DecodeBase64(a.String(0));
    }
    if (method == "broadcastCommand") {
        a.ExpectCount(3);
        engine::Log::Info("[ZDCoreUtils plug-in] broadcastCommand " + std::to_string(a.Int(1)) + " \"" + a.String(2) + "\"");
        return {};
    }
    if (method == "openShareDialog") {
        a.ExpectCount(3);
        engine::Log::Info("[ZDCoreUtils plug-in] share dialog: \"" + a.String(1) + "\" image " + a.String(2));
        return {};
    }
    if (method == "showAlertDialog") {
        a.ExpectCount(3);
        engine::Log::Info("[ZDCoreUtils plug-in] alert [" + a.String(1) + "] " + a.String(2));
        return {};
    }
    if (method == "execApplicationQuit") {
        a.ExpectCount(0);
        engine::Application::Quit();
        return {};
    }
    throw JavaException(std::string("java.lang.NoSuchMethodError: ") + AndroidNames::kUtilsClass + "." + method);
}

}  // namespace platform
