/*
 * Builds the what() text once, at construction, from a kind name, a message and a parameter name,
 * and keeps the last two for separate reading. Derived exceptions pass their own kind.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace com::plumeo::zendriks {

// A bad argument. Message() is the message key's text; ParamName() names the parameter, when known.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(std::string message, std::string paramName = {})
        : ArgumentException("ArgumentException", std::move(message), std::move(paramName)) {}

    const std::string& Message() const { return message; }
    const std::string& ParamName() const { return paramName; }

protected:
    // The base is initialised first, so Describe() reads both strings before they are moved into
    // the members.
    ArgumentException(std::string_view kind, std::string message, std::string paramName)
        : std::invalid_argument(Describe(kind, message, paramName)),
          message(std::move(message)),
          paramName(std::move(paramName)) {}

private:
    // Empty parts are left out: "too small" with "index" gives "ArgumentException: too small
    // (Parameter 'index')".
    static std::string Describe(std::string_view kind, const std::string& message, const std::string& paramName) {
        std::string text(kind);
        if (!message.empty()) text += ": " + message;
        if (!paramName.empty()) text += " (Parameter '" + paramName + "')";
        return text;
    }

    std::string message;
    std::string paramName;
};

}  // namespace com::plumeo::zendriks
