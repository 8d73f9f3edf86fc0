#pragma once
#include <memory>

#include "platform/android/FakeJavaClass.h"

namespace platform {

// Recording fake of the app-rating plug-in: "with" and "setRemindInterval" answer its one
// rating object; "showRateDialogIfMeetsConditions" answers `meetsConditions`.
class FakeRatePlugin : public FakeJavaClass {
public:
    FakeRatePlugin();
    bool meetsConditions = true;
    static std::shared_ptr<FakeRatePlugin> Install();
};

}  // namespace platform
