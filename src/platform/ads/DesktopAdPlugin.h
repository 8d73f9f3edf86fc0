#pragma once
#include <memory>

#include "platform/ads/AdPlaceholderView.h"
#include "platform/android/JavaClass.h"

namespace platform {

// Desktop stand-in of the publisher's advertising plug-in behind its bridge class. Results go
// back as messages to the receiver object, in a later frame, as the real plug-in's would:
// a shown interstitial answers "onShowSuccessCallback" and, once closed, "onADCloseCallback";
// a video also "onADCompleteCallback" before the close; a full-screen ad that cannot be shown
// answers "onShowFailedCallback".
class DesktopAdPlugin : public JavaClass {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override;
    std::shared_ptr<JavaObject> New(const JavaArgs& args) override;

    // Installs the on-screen placeholder (null: headless, every ad is closed at once).
    static void SetView(std::shared_ptr<AdPlaceholderView> view);
    static AdPlaceholderView* View();
    static void ResetForTests();
};

}  // namespace platform
