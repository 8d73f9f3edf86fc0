/*
 * Scripts the chain of "with" and "setRemindInterval" on one shared object, so a test can read the
 * whole sequence from a single call list.
 */
#include "platform/rating/FakeRatePlugin.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidNames.h"

namespace platform {

FakeRatePlugin::FakeRatePlugin() : FakeJavaClass(AndroidNames::kRateClass) {
    staticHandlers["with"] = [this](const JavaArgs&) -> JavaValue { return Instance(); };
    instanceHandlers["setRemindInterval"] = [this](const JavaArgs&) -> JavaValue { return Instance(); };
    // Read at call time, so a test can switch the answer between calls.
    staticHandlers["showRateDialogIfMeetsConditions"] = [this](const JavaArgs&) -> JavaValue { return meetsConditions; };
}

std::shared_ptr<FakeRatePlugin> FakeRatePlugin::Install() {
    return AndroidBridge::RegisterClass(AndroidNames::kRateClass, std::make_shared<FakeRatePlugin>());
}

}  // namespace platform
