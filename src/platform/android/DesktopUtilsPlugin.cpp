#include "platform/android/DesktopUtilsPlugin.h"

#include <unistd.h>

#include <array>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/JavaArgs.h"

namespace platform {
namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

std::string MachineIdentity() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (auto text = engine::Files::ReadText(path)) {
            std::string id = Trimmed(*text);
            if (!id.empty()) return id;
        }
    }
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) == 0 && host[0]) return host.data();
    return "desktop";
}

}  // namespace

std::string DesktopUtilsPlugin::PackagePath(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/' || fileName.find('\\') != std::string::npos) return {};
    size_t start = 0;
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
    for (unsigned char c : "quibblepot-device:" + MachineIdentity()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string DesktopUtilsPlugin::EncodeBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    if (size_t rest = bytes.size() - i) {
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DesktopUtilsPlugin::DecodeBase64(const std::string& text) {
    auto bad = [] { return JavaException("java.lang.IllegalArgumentException: bad base-64"); };
    if (text.size() % 4 != 0) throw bad();
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            uint32_t d = 0;
            if (c == '=') {
                if (i + 4 != text.size() || k < 2) throw bad();
                ++pad;
            } else {
                if (pad) throw bad();
                const char* p = std::char_traits<char>::find(kAlphabet, 64, c);
                if (!p) throw bad();
                d = static_cast<uint32_t>(p - kAlphabet);
            }
            v = v << 6 | d;
        }
        out += static_cast<char>(v >> 16 & 0xFF);
        if (pad < 2) out += static_cast<char>(v >> 8 & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

JavaValue DesktopUtilsPlugin::CallStatic(const std::string& method, const JavaArgs& args) {
    JavaArgReader a(method, args);
    if (method == "readTextFileFromAssets") {
        a.ExpectCount(2);
        std::string name = a.String(1);
        std::string path = PackagePath(name);
        if (path.empty()) throw JavaException("java.io.FileNotFoundException: " + name + " is not a package file");
        auto text = engine::Files::ReadText(path);
        if (!text) throw JavaException("java.io.FileNotFoundException: " + name);
        return *text;
    }
    if (method == "getDeviceCRC") {
        a.ExpectCount(1);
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
