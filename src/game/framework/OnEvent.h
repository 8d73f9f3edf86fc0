#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

// The parameters an event carries.
using EventParams = std::vector<std::any>;

// A listener of the event bus: a method of an object, or a free function, taking the bus key
// and the parameters. Two listeners are equal when they call the same method on the same
// object (or the same function).
class OnEvent {
public:
    template <typename C>
    OnEvent(C* target, void (C::*method)(int, const EventParams&))
        : call_([target, method](int key, const EventParams& p) { (target->*method)(key, p); }),
          target_(target),
          methodType_(typeid(method)) {
        static_assert(sizeof(method) <= sizeof(methodBits_));
        std::memcpy(methodBits_.data(), &method, sizeof(method));
    }
    OnEvent(void (*function)(int, const EventParams&))
        : call_(function), target_(nullptr), methodType_(typeid(function)) {
        std::memcpy(methodBits_.data(), &function, sizeof(function));
    }

    void operator()(int key, const EventParams& params) const { call_(key, params); }

    bool operator==(const OnEvent& o) const {
        return target_ == o.target_ && methodType_ == o.methodType_ && methodBits_ == o.methodBits_;
    }

private:
    std::function<void(int, const EventParams&)> call_;
    const void* target_;
    std::type_index methodType_;
    std::array<unsigned char, 2 * sizeof(void*)> methodBits_{};
};
