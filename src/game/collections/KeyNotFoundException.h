#pragma once
#include <stdexcept>
#include <string>

namespace com::plumeo::zendriks {

// A key that a read asked for is not present; no text of its own.
class KeyNotFoundException : public std::runtime_error {
public:
    KeyNotFoundException() : std::runtime_error("KeyNotFoundException") {}

    const std::string& Message() const { return message; }

private:
    std::string message;
};

}  // namespace com::plumeo::zendriks
