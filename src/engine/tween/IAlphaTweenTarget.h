#pragma once

namespace engine {

// Something with one opacity value that tweens can drive (opacity groups, animation players).
// A type that is also an engine Object links the tweens it is given to its lifetime.
class IAlphaTweenTarget {
public:
    virtual ~IAlphaTweenTarget() = default;
    virtual float GetTweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

}  // namespace engine
