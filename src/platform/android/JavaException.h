#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// An error raised on the Android side of the bridge (a missing class or method, bad
// arguments, or a failure inside the plug-in); it reaches the caller of the bridge call.
class JavaException : public std::runtime_error {
public:
    explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
