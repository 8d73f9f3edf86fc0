/*
 * Forwards building calls to the shared core, and does nothing once that core is absent or killed.
 * Append and Join read their time from the core at the moment of the call, so call order matters:
 * after Appends of 2 s and 1 s, Join places at 2.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

// The downcast relies on the constructor above accepting only a SequenceCore.
SequenceCore* Sequence::Core() const { return IsActive() ? static_cast<SequenceCore*>(core_.get()) : nullptr; }

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Core()) s->AddTween(s->End(), tween.core_);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Core()) s->AddTween(s->LastPlaced(), tween.core_);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* s = Core()) s->AddTween(at, tween.core_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Core()) s->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = Core()) s->AddCallback(s->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* s = Core()) s->AddCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
