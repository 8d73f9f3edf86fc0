#pragma once

namespace aak {

// The kit's user-interface templates: "AAKCanvas" (the root with its layers, tip and label)
// and the notice, real-name form, alert and toast it makes its views from.
class AAKCanvasTemplate {
public:
    static constexpr const char* kLimitTipDialog = "AAKLimitTipDialog";
    static constexpr const char* kRealNameDialog = "AAKRealNameDialog";
    static constexpr const char* kAlertDialog = "AAKAlertDialog";
    static constexpr const char* kToastView = "AAKToastView";
    // Above every canvas of the game, below the desktop's placeholder ads.
    static constexpr int kSortingOrder = 31000;

    // Registers the templates once.
    static void Register();
};

}  // namespace aak
