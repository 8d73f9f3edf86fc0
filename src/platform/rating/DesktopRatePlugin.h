#pragma once
#include "platform/android/JavaClass.h"

namespace platform {

// Desktop stand-in of the publisher's app-rating plug-in: "with" gives a rating object whose
// "setRemindInterval" keeps the interval; "showRateDialogIfMeetsConditions" logs the rating
// request and answers that the dialog was shown.
class DesktopRatePlugin : public JavaClass {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override;
};

}  // namespace platform
