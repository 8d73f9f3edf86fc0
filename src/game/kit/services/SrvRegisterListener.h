/*
 * Lets a caller receive a registration outcome through two optional functions instead of a class
 * of its own.
 */
#pragma once
#include <functional>
#include <string>

#include "game/kit/services/ISrvRegisterListener.h"

namespace aak {

// Calls whichever of its callbacks matches, when it was given.
class SrvRegisterListener : public ISrvRegisterListener {
public:
    using Response = std::function<void(const RegisterResponseData&)>;
    using Fail = std::function<void(const std::string&)>;

    explicit SrvRegisterListener(Response onResponse = nullptr, Fail onFail = nullptr)
        : onResponse_(std::move(onResponse)), onFail_(std::move(onFail)) {}

    void onResponse(const RegisterResponseData& response) override {
        // Calling an empty std::function throws, hence the test here and in onFail; an outcome
        // without a callback is ignored.
        if (onResponse_) onResponse_(response);
    }
    void onFail(const std::string& message) override {
        if (onFail_) onFail_(message);
    }

private:
    Response onResponse_;
    Fail onFail_;
};

}  // namespace aak
