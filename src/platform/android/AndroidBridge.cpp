#include "platform/android/AndroidBridge.h"

#include <map>

#include "engine/core/Engine.h"
#include "platform/ads/DesktopAdPlugin.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/DesktopPlayerClass.h"
#include "platform/android/DesktopRegionPlugin.h"
#include "platform/android/DesktopUtilsPlugin.h"
#include "platform/android/JavaException.h"
#include "platform/rating/DesktopRatePlugin.h"
#include "platform/support/HookOnce.h"

namespace platform {

// The default for classes without static fields; an override can handle its own names and pass the
// rest here.
JavaValue JavaClass::GetStatic(const std::string& field) {
    throw JavaException("java.lang.NoSuchFieldError: " + field);
}

std::shared_ptr<JavaObject> JavaClass::New(const JavaArgs&) {
    throw JavaException("java.lang.NoSuchMethodError: <init>");
}

namespace {

struct Registry {
    bool ready = false;
    std::map<std::string, std::shared_ptr<JavaClass>> classes;
};

Registry& R() {
    static Registry r;
    return r;
}

void InstallDesktop(Registry& r) {
    r.classes.clear();
    r.classes[AndroidNames::kPlayerClass] = std::make_shared<DesktopPlayerClass>();
    r.classes[AndroidNames::kUtilsClass] = std::make_shared<DesktopUtilsPlugin>();
    r.classes[AndroidNames::kAdBridgeClass] = std::make_shared<DesktopAdPlugin>();
    r.classes[AndroidNames::kRateClass] = std::make_shared<DesktopRatePlugin>();
    r.classes[AndroidNames::kRegionClass] = std::make_shared<DesktopRegionPlugin>();
    r.ready = true;
}

// The reset hook is registered here, so it is in place before the table can first be filled or
// changed.
Registry& Ready() {
    HookOnce([] { engine::Engine::AddResetHook([] { AndroidBridge::ResetForTests(); }); });
    auto& r = R();
    if (!r.ready) InstallDesktop(r);
    return r;
}

}  // namespace

std::shared_ptr<JavaClass> AndroidBridge::FindClass(const std::string& name) {
    auto& r = Ready();
    auto it = r.classes.find(name);
    if (it == r.classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + name);
    return it->second;
}

bool AndroidBridge::HasClass(const std::string& name) { return Ready().classes.count(name) > 0; }

// Going through Ready matters: written straight into an unfilled table, the class would be wiped
// by the install that the next lookup triggers.
void AndroidBridge::Register(const std::string& name, std::shared_ptr<JavaClass> cls) {
    Ready().classes[name] = std::move(cls);
}

void AndroidBridge::UnregisterClass(const std::string& name) { Ready().classes.erase(name); }

void AndroidBridge::ResetForTests() {
    R().ready = false;
    DesktopAdPlugin::ResetForTests();
}

}  // namespace platform
