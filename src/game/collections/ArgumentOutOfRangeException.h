#pragma once
#include <cstdint>

#include "game/collections/ArgumentException.h"

namespace com::plumeo::zendriks {

// An argument outside its allowed range: the parameter's name, the offending value and a text.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(std::string paramName, int64_t actualValue, std::string message)
        : ArgumentException("ArgumentOutOfRangeException", std::move(message), std::move(paramName)),
          actualValue(actualValue) {}

    int64_t ActualValue() const { return actualValue; }

private:
    int64_t actualValue;
};

}  // namespace com::plumeo::zendriks
