#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// A handle to a sequence: a timeline of tweens, intervals and callbacks, itself a tween (it has
// a delay, loops, an ease, an id, callbacks and the controls; its ease defaults to Linear). Only
// fresh tweens (never advanced, not in another sequence) can be placed, and only before the
// sequence starts; a placed tween is driven by its sequence alone and is no longer found by the
// by-id and by-target controls. Times are seconds from the sequence's start.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start of the tween placed last (by Append, Join or Insert).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<SequenceCore> core);
    SequenceCore* Core() const;
    friend class Tweens;
};

}  // namespace engine
