#pragma once
#include <stdexcept>
#include <string>

namespace com::plumeo::zendriks {

// An operation that the object's state does not allow, such as advancing over a changed collection.
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(std::string message)
        : std::logic_error("InvalidOperationException: " + message), message(std::move(message)) {}

    const std::string& Message() const { return message; }

private:
    std::string message;
};

}  // namespace com::plumeo::zendriks
