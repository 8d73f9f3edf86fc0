#pragma once
#include <stdexcept>
#include <string>

namespace com::plumeo::zendriks {

// An operation the object never offers, such as changing a read-only view.
class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(std::string message = {})
        : std::logic_error(message.empty() ? "NotSupportedException" : "NotSupportedException: " + message),
          message(std::move(message)) {}

    const std::string& Message() const { return message; }

private:
    std::string message;
};

}  // namespace com::plumeo::zendriks
