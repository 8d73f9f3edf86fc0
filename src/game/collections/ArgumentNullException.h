#pragma once
#include "game/collections/ArgumentException.h"

namespace com::plumeo::zendriks {

// A required argument was not given; it carries the parameter's name and no text of its own.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("ArgumentNullException", {}, std::move(paramName)) {}
};

}  // namespace com::plumeo::zendriks
