#pragma once
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace aak {

class JSharpLangUtils {
public:
    // Writes a caught error to the log.
    static void printStackTrace(const std::exception& error) { engine::Log::Exception(error.what()); }
};

}  // namespace aak
