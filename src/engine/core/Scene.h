#pragma once
#include <string>

namespace engine {

// A loaded scene: its name and its number (0 is the persistent scene).
struct Scene {
    std::string name;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

}  // namespace engine
