#pragma once
#include <stdexcept>
#include <string>

namespace aak {

// Raised by the JSON model for misuse that a neutral result cannot answer: nesting mistakes of
// the stringer, forbidden numbers, a parsed top level that is not an object, a lone surrogate.
class JSONException : public std::runtime_error {
public:
    explicit JSONException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace aak
