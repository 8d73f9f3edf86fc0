/*
 * Turns two optional functions into a notice listener, so a caller can pass lambdas instead of
 * writing a class. The notice's own header only declares this nested class, so code that creates
 * one must include this header.
 */
#pragma once
#include <functional>

#include "game/kit/dialogs/LimitTipDialog.h"

namespace aak {

// Calls whichever of its callbacks matches, when it was given.
class LimitTipDialog::OnLimitDialogListener : public LimitTipDialog::IOnLimitDialogListener {
public:
    explicit OnLimitDialogListener(std::function<void()> onPositive = nullptr, std::function<void()> onNegative = nullptr)
        : onPositive_(std::move(onPositive)), onNegative_(std::move(onNegative)) {}
    void onPositiveButtonClicked() override {
        if (onPositive_) onPositive_();
    }
    void onNegativeButtonClicked() override {
        if (onNegative_) onNegative_();
    }

private:
    std::function<void()> onPositive_;
    std::function<void()> onNegative_;
};

}  // namespace aak
