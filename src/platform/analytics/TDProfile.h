#pragma once
#include <string>

namespace platform {

enum class TDProfileType { Anonymous = 0, Registered = 1 };

// A user profile of the first analytics SDK.
struct TDProfile {
    std::string name;
    TDProfileType type = TDProfileType::Anonymous;

    static TDProfile CreateProfile(const std::string& name, TDProfileType type) { return TDProfile{name, type}; }
};

}  // namespace platform
