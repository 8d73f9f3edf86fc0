/*
 * Answers for the engine's Java player class on the desktop. The usual path is to read the static
 * field "currentActivity", then call the activity by method name, for example "getFilesDir", which
 * gives a file object whose path can be asked for in turn. Names that are not handled end in a
 * JavaException worded like Java's own errors.
 */
#include "platform/android/DesktopPlayerClass.h"

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/JavaArgs.h"

namespace platform {
namespace {

class DesktopFile : public JavaObject {
public:
    explicit DesktopFile(std::string path) : path_(std::move(path)) {}
    std::string ClassName() const override { return "java.io.File"; }
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        // The argument count is checked before the name is matched, since none of the methods
        // answered here takes arguments.
        JavaArgReader(method, args).ExpectCount(0);
        if (method == "getCanonicalPath") {
            std::error_code ec;
            // The weak form accepts a path whose last parts do not exist yet. With the error code
            // it reports failure without throwing, and the path is then returned as it was given.
            auto canonical = std::filesystem::weakly_canonical(path_, ec);
            return ec ? path_ : canonical.string();
        }
        if (method == "getPath" || method == "getAbsolutePath") return path_;
        throw JavaException("java.lang.NoSuchMethodError: java.io.File." + method);
    }

private:
    std::string path_;
};

class DesktopActivity : public JavaObject {
public:
    std::string ClassName() const override { return "android.app.Activity"; }
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        JavaArgReader(method, args).ExpectCount(0);
        // Each call makes a new file object, wrapped as the base pointer type that FromJava looks
        // for when it builds a handle.
        if (method == "getFilesDir") return std::shared_ptr<JavaObject>(std::make_shared<DesktopFile>(engine::Files::PersistentDataPath()));
        if (method == "getPackageName") return engine::Settings::Get().applicationIdentifier;
        if (method == "joinQQGroup") {
            engine::Log::Info("[DesktopActivity] joinQQGroup: no group app on this desktop");
            // A plain false lets the caller take its ordinary failure path instead of catching an
            // exception.
            return false;
        }
        throw JavaException("java.lang.NoSuchMethodError: android.app.Activity." + method);
    }
};

}  // namespace

JavaValue DesktopPlayerClass::CallStatic(const std::string& method, const JavaArgs&) {
    throw JavaException(std::string("java.lang.NoSuchMethodError: ") + AndroidNames::kPlayerClass + "." + method);
}

JavaValue DesktopPlayerClass::GetStatic(const std::string& field) {
    if (field == "currentActivity") {
        // Made on first use and kept for the whole run, so repeated reads give the same activity;
        // it has no fields that a reset would need to restore.
        static auto activity = std::make_shared<DesktopActivity>();
        return std::shared_ptr<JavaObject>(activity);
    }
    return JavaClass::GetStatic(field);
}

}  // namespace platform
