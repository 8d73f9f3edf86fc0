#pragma once
#include <string>

namespace engine {

// A text widget that a typing tween writes into (UTF-8). A type that is also an engine Object
// links the tweens it is given to its lifetime.
class ITextTweenTarget {
public:
    virtual ~ITextTweenTarget() = default;
    virtual void SetTweenText(const std::string& text) = 0;
};

}  // namespace engine
