/*
 * Puts a recording fake in place of the advertising bridge class, with results sent by hand
 * through the receiver object.
 */
#include "platform/ads/FakeAdPlugin.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/AndroidNames.h"

namespace platform {

FakeAdPlugin::FakeAdPlugin() : FakeJavaClass(AndroidNames::kAdBridgeClass) {
    // This handler ignores its arguments, so unlike DesktopAdPlugin it does not check their count.
    staticHandlers["GetInstance"] = [this](const JavaArgs&) -> JavaValue { return Instance(); };
}

void FakeAdPlugin::Reply(const std::string& method, const std::string& text) {
    AndroidMessages::Send(AndroidNames::kAdReceiverObject, method, text);
}

std::shared_ptr<FakeAdPlugin> FakeAdPlugin::Install() {
    return AndroidBridge::RegisterClass(AndroidNames::kAdBridgeClass, std::make_shared<FakeAdPlugin>());
}

}  // namespace platform
