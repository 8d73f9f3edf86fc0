/*
 * Adapts a std::function to the back-press interface; with an empty function, a back press does
 * nothing.
 */
#pragma once
#include <functional>

#include "game/kit/dialogs/IBackPressListener.h"

namespace aak {

class BackPressListener : public IBackPressListener {
public:
    explicit BackPressListener(std::function<void()> onBack = nullptr) : onBack_(std::move(onBack)) {}
    void onBack() override {
        if (onBack_) onBack_();
    }

private:
    std::function<void()> onBack_;
};

}  // namespace aak
