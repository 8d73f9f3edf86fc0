#pragma once
#include <string>

namespace platform {

// A component that takes messages the Android side addresses to its object by method name,
// each with one text argument. Answers false for a method it does not have.
class AndroidMessageReceiver {
public:
    virtual ~AndroidMessageReceiver() = default;
    virtual bool OnAndroidMessage(const std::string& method, const std::string& argument) = 0;
};

}  // namespace platform
