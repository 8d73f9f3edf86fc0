/*
 * Adapts a std::function to the dialog's listener interface, so that a lambda can receive the
 * result of the real-name form.
 */
#pragma once
#include <functional>

#include "game/kit/realname/RealNameDialog.h"

namespace aak {

// Calls its callback when one was given.
class RealNameDialog::RealNameCallbackListener : public RealNameDialog::IRealNameCallbackListener {
public:
    using Callback = std::function<void(bool, const std::optional<RegisterResponseData>&)>;
    explicit RealNameCallbackListener(Callback callback = nullptr) : callback_(std::move(callback)) {}
    void OnCallback(bool isok, const std::optional<RegisterResponseData>& responseData) override {
        // Calling an empty std::function would throw std::bad_function_call, so without a callback
        // the result is dropped.
        if (callback_) callback_(isok, responseData);
    }

private:
    Callback callback_;
};

}  // namespace aak
