/*
 * Creates tweens, holds the live ones and advances them in the frame's tween phase. The factory
 * functions build a core and pass it to Add, which queues it in pending and returns a handle;
 * those for transforms and targets then set the target key and the link. Advance moves pending
 * into active, steps the tweens there and drops the finished ones. The controls look through both
 * lists and act on a copy of what they found. The lists are shared state without a lock, so all of
 * this belongs on one thread.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TypingTween.h"
#include "engine/tween/ValueTween.h"
#include "engine/tween/VibrationTween.h"

namespace engine {
namespace {

using CorePtr = std::shared_ptr<TweenCore>;

// New tweens go to pending alone, so active keeps its size while callbacks run in the middle of a
// walk. The shared pointers keep a tween going when no handle to it is left.
struct TweenList {
    std::vector<CorePtr> active;
    std::vector<CorePtr> pending;  // added since the last update began; advanced from the next one
    bool updating = false;
};

// Built on the first call, so it is ready even for a tween made while other globals are being
// initialised.
TweenList& L() {
    static TweenList list;
    return list;
}

bool gHooked = false;

// A tween placed in a sequence stays in these lists until the next Advance, so killed alone does
// not tell whether it is still driven from here.
bool TopLevelAlive(const CorePtr& c) { return !c->killed && !c->inSequence; }

// Returns its own shared pointers rather than references into the lists: completing a tween runs
// callbacks, and these may add to pending and move its storage.
template <typename Match>
std::vector<CorePtr> Matching(Match match) {
    std::vector<CorePtr> out;
    auto& l = L();
    for (auto* list : {&l.active, &l.pending})
        for (auto& c : *list)
            if (TopLevelAlive(c) && match(*c)) out.push_back(c);
    return out;
}

template <typename Core>
std::shared_ptr<Core> Make(float duration) {
    auto core = std::make_shared<Core>();
    // A negative or NaN duration fails the comparison and becomes 0, so the tween completes on its
    // first update.
    core->duration = duration > 0 ? duration : 0;
    return core;
}

// The getter is stored here and not called, so the value at the time of this call does not matter.
template <typename T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = Make<ValueTween<T>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    return Tweens::Add(core);
}

// Calls make at once and at most once, so the lambdas passed in may capture by reference and move
// from what they captured. Inside this function the name Make is the template parameter and hides
// the function template above.
template <typename Make>
Tween ForTransform(Transform* t, const char* what, Make&& make) {
    if (!t) {
        Log::Error(std::string("Tweens: ") + what + " without a transform");
        return Tween();
    }
    Tween tween = make(t);
    // The link is what makes the raw pointer in the getter and setter usable: once the transform
    // is removed, GotoTime kills the tween before calling them.
    tween.SetTarget(t).LinkTo(t);
    return tween;
}

template <typename Target>
void TargetAndLink(Tween& tween, Target* target) {
    tween.SetTarget(target);
    // The cast gives null when the target is not an engine object. The tween then has no link, and
    // the caller must keep the target alive until the tween ends.
    tween.LinkTo(dynamic_cast<const Object*>(target));
}

Tween Vibration(Transform* t, const char* what, std::function<Vector3(Transform*)> get,
                std::function<void(Transform*, Vector3)> set, std::vector<Vector3> offsets, float duration) {
    return ForTransform(t, what, [&](Transform* tr) {
        auto core = Make<VibrationTween>(duration);
        // get and set are copied into the closures, because these outlive the call.
        core->getter = [tr, get] { return get(tr); };
        core->setter = [tr, set](Vector3 v) { set(tr, v); };
        core->offsets = std::move(offsets);
        return Tweens::Add(core);
    });
}

Vector3 LocalPos(Transform* t) { return t->localPosition; }
void SetLocalPos(Transform* t, Vector3 v) { t->localPosition = v; }
// A rotation travels as the z of a vector so that it can share the vector code; x and y stay 0 and
// are dropped on the way back.
Vector3 LocalRot(Transform* t) { return {0, 0, t->localRotationZ}; }
void SetLocalRot(Transform* t, Vector3 v) { t->localRotationZ = v.z; }
Vector3 LocalScale(Transform* t) { return t->localScale; }
void SetLocalScale(Transform* t, Vector3 v) { t->localScale = v; }

}  // namespace

void Tweens::Init() {
    // A second phase hook would advance the tweens twice in a frame.
    if (gHooked) return;
    gHooked = true;
    Engine::AddPhaseHook(FramePhase::Tweens, [] { Advance(Time::deltaTime, Time::unscaledDeltaTime); });
    Engine::AddResetHook([] { ResetForTests(); });
}

Tween Tweens::Add(std::shared_ptr<TweenCore> core) {
    if (!core) return Tween();
    // The first tween made sets up the hooks, so no separate start-up call is needed.
    Init();
    // Pushed as a copy before the move below; the other way round the list would receive a null
    // pointer.
    L().pending.push_back(core);
    return Tween(std::move(core));
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeValue<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeValue<Color>(std::move(getter), std::move(setter), end, duration);
}

// A plain TweenCore shows nothing as it advances, so only its length and onComplete count. The
// wait is the duration, not the delay: SetDelay adds to it, and with 3 loops of 0.5 s the callback
// runs once, at 1.5 s.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    auto core = Make<TweenCore>(seconds);
    core->ease = Ease::Linear;
    core->onComplete = std::move(callback);
    return Add(core);
}

// The duration starts at 0 and grows with the entries. They have to be added before the first
// Advance that reaches the sequence, which marks it touched; a sequence still empty by then
// completes at once.
Sequence Tweens::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    // Left on Default, the whole timeline would be bent by the default ease on top of each child's
    // own.
    core->ease = Ease::Linear;
    Add(core);
    return Sequence(core);
}

// ----- Transforms -----

namespace {
// Builds the tweens that drive a single number of a transform. The outer lambda captures by
// reference because it runs at once; the inner ones copy the pointer, get and set because they are
// kept.
template <typename Get, typename Set>
Tween TransformFloat(Transform* t, const char* what, float to, float duration, Get get, Set set) {
    return ForTransform(t, what, [&](Transform* tr) {
        return Tweens::To([tr, get] { return get(tr); }, [tr, set](float v) { set(tr, v); }, to, duration);
    });
}
}  // namespace

// Sets the whole position at each step, so a MoveX running on the same transform competes with it
// for x, and the one advanced later in the list wins.
Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    return ForTransform(t, "Move", [&](Transform* tr) {
        return To([tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, to, duration);
    });
}

// The setter reads the position afresh at each step and replaces x alone, so MoveX, MoveY and
// MoveZ can run side by side on one transform.
Tween Tweens::MoveX(Transform* t, float to, float duration) {
    return TransformFloat(t, "MoveX", to, duration, [](Transform* tr) { return tr->position().x; },
                          [](Transform* tr, float v) {
                              Vector3 p = tr->position();
                              p.x = v;
                              tr->SetPosition(p);
                          });
}

Tween Tweens::MoveY(Transform* t, float to, float duration) {
    return TransformFloat(t, "MoveY", to, duration, [](Transform* tr) { return tr->position().y; },
                          [](Transform* tr, float v) {
                              Vector3 p = tr->position();
                              p.y = v;
                              tr->SetPosition(p);
                          });
}

Tween Tweens::MoveZ(Transform* t, float to, float duration) {
    return TransformFloat(t, "MoveZ", to, duration, [](Transform* tr) { return tr->position().z; },
                          [](Transform* tr, float v) {
                              Vector3 p = tr->position();
                              p.z = v;
                              tr->SetPosition(p);
                          });
}

// Works on the localPosition field directly, while Move goes through position() and SetPosition.
Tween Tweens::MoveLocal(Transform* t, Vector3 to, float duration) {
    return ForTransform(t, "MoveLocal", [&](Transform* tr) {
        return To([tr] { return tr->localPosition; }, [tr](Vector3 v) { tr->localPosition = v; }, to, duration);
    });
}

// Writes one component in place, so there is no need to read the other two first.
Tween Tweens::MoveLocalX(Transform* t, float to, float duration) {
    return TransformFloat(t, "MoveLocalX", to, duration, [](Transform* tr) { return tr->localPosition.x; },
                          [](Transform* tr, float v) { tr->localPosition.x = v; });
}

Tween Tweens::MoveLocalY(Transform* t, float to, float duration) {
    return TransformFloat(t, "MoveLocalY", to, duration, [](Transform* tr) { return tr->localPosition.y; },
                          [](Transform* tr, float v) { tr->localPosition.y = v; });
}

Tween Tweens::MoveLocalZ(Transform* t, float to, float duration) {
    return TransformFloat(t, "MoveLocalZ", to, duration, [](Transform* tr) { return tr->localPosition.z; },
                          [](Transform* tr, float v) { tr->localPosition.z = v; });
}

Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
    return ForTransform(t, "Scale", [&](Transform* tr) {
        return To([tr] { return tr->localScale; }, [tr](Vector3 v) { tr->localScale = v; }, to, duration);
    });
}

// One number for all three axes: a scale of (1, 2, 1) sent to 3 ends at (3, 3, 3).
Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tweens::ScaleX(Transform* t, float to, float duration) {
    return TransformFloat(t, "ScaleX", to, duration, [](Transform* tr) { return tr->localScale.x; },
                          [](Transform* tr, float v) { tr->localScale.x = v; });
}

Tween Tweens::ScaleY(Transform* t, float to, float duration) {
    return TransformFloat(t, "ScaleY", to, duration, [](Transform* tr) { return tr->localScale.y; },
                          [](Transform* tr, float v) { tr->localScale.y = v; });
}

Tween Tweens::ScaleZ(Transform* t, float to, float duration) {
    return TransformFloat(t, "ScaleZ", to, duration, [](Transform* tr) { return tr->localScale.z; },
                          [](Transform* tr, float v) { tr->localScale.z = v; });
}

// The angle is handed on as a plain number, with no wrapping at a full turn here.
Tween Tweens::RotateZ(Transform* t, float degrees, float duration) {
    return TransformFloat(t, "RotateZ", degrees, duration, [](Transform* tr) { return tr->rotationZ(); },
                          [](Transform* tr, float v) { tr->SetRotationZ(v); });
}

Tween Tweens::LocalRotateZ(Transform* t, float degrees, float duration) {
    return TransformFloat(t, "LocalRotateZ", degrees, duration, [](Transform* tr) { return tr->localRotationZ; },
                          [](Transform* tr, float v) { tr->localRotationZ = v; });
}

Tween Tweens::Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathSpace space, int resolution) {
    return ForTransform(t, "Path", [&](Transform* tr) {
        auto core = Make<PathTween>(duration);
        // Getter and setter must use the same space as the waypoints, because the curve's first
        // point comes from the getter and the rest from the waypoints.
        if (space == PathSpace::Local) {
            core->getter = [tr] { return tr->localPosition; };
            core->setter = [tr](Vector3 v) { tr->localPosition = v; };
        } else {
            core->getter = [tr] { return tr->position(); };
            core->setter = [tr](Vector3 v) { tr->SetPosition(v); };
        }
        // Moving out of the captured argument is fine because ForTransform runs this lambda no
        // more than once.
        core->waypoints = std::move(waypoints);
        core->resolution = std::max(1, resolution);
        return Add(core);
    });
}

// The offsets are worked out during this call, not when the tween starts, and also when t is null
// and no tween is made.
Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Vibration(t, "ShakePosition", LocalPos, SetLocalPos,
                     VibrationTween::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}

// Strength goes into z alone, to match the vector that LocalRot and SetLocalRot use.
Tween Tweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Vibration(t, "ShakeRotation", LocalRot, SetLocalRot,
                     VibrationTween::ShakeOffsets(duration, {0, 0, strength}, vibrato, randomness, fadeOut), duration);
}

Tween Tweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Vibration(t, "ShakeScale", LocalScale, SetLocalScale,
                     VibrationTween::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}

// Takes the same way as the shakes through Vibration; only the building of the offset list
// differs.
Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Vibration(t, "PunchPosition", LocalPos, SetLocalPos,
                     VibrationTween::PunchOffsets(duration, punch, vibrato, elasticity), duration);
}

Tween Tweens::PunchRotation(Transform* t, float punch, float duration, int vibrato, float elasticity) {
    return Vibration(t, "PunchRotation", LocalRot, SetLocalRot,
                     VibrationTween::PunchOffsets(duration, {0, 0, punch}, vibrato, elasticity), duration);
}

Tween Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Vibration(t, "PunchScale", LocalScale, SetLocalScale,
                     VibrationTween::PunchOffsets(duration, punch, vibrato, elasticity), duration);
}

// ----- Colours, opacity, text -----

Tween Tweens::ColorTo(IColorTweenTarget* target, Color to, float duration) {
    // The empty handle returned for a null target can still be chained, since its setters do
    // nothing.
    if (!target) {
        Log::Error("Tweens: ColorTo without a target");
        return Tween();
    }
    Tween tween = To([target] { return target->GetTweenColor(); }, [target](Color c) { target->SetTweenColor(c); },
                     to, duration);
    // To has only queued the tween, so target and link are in place before its first update.
    TargetAndLink(tween, target);
    return tween;
}

// Reads the colour again at each step and changes only its alpha, so red, green and blue set by
// other code in the meantime are kept.
Tween Tweens::Fade(IColorTweenTarget* target, float alpha, float duration) {
    if (!target) {
        Log::Error("Tweens: Fade without a target");
        return Tween();
    }
    Tween tween = To([target] { return target->GetTweenColor().a; },
                     [target](float a) {
                         Color c = target->GetTweenColor();
                         c.a = a;
                         target->SetTweenColor(c);
                     },
                     alpha, duration);
    TargetAndLink(tween, target);
    return tween;
}

// A class that implements both this interface and IColorTweenTarget makes a plain Fade call
// ambiguous; the caller then has to cast to the one meant.
Tween Tweens::Fade(IAlphaTweenTarget* target, float alpha, float duration) {
    if (!target) {
        Log::Error("Tweens: Fade without a target");
        return Tween();
    }
    Tween tween = To([target] { return target->GetTweenAlpha(); }, [target](float a) { target->SetTweenAlpha(a); },
                     alpha, duration);
    TargetAndLink(tween, target);
    return tween;
}

Tween Tweens::TypeText(ITextTweenTarget* target, std::string text, float duration, std::string placeholder,
                       bool richText) {
    if (!target) {
        Log::Error("Tweens: TypeText without a target");
        return Tween();
    }
    auto core = Make<TypingTween>(duration);
    // The core holds the target pointer itself instead of getter and setter closures; the link set
    // below covers it in the same way.
    core->textTarget = target;
    core->text = std::move(text);
    core->placeholder = std::move(placeholder);
    core->richText = richText;
    Tween tween = Add(core);
    TargetAndLink(tween, target);
    return tween;
}

// ----- Controls -----

int Tweens::PauseById(const std::string& id) {
    // Tweens without an id have an empty one, so an empty search would match all of those.
    if (id.empty()) return 0;
    auto found = Matching([&](const TweenCore& c) { return c.id == id; });
    for (auto& c : found) c->paused = true;
    // Counts what matched, including tweens that were paused already.
    return static_cast<int>(found.size());
}

int Tweens::PlayById(const std::string& id) {
    if (id.empty()) return 0;
    auto found = Matching([&](const TweenCore& c) { return c.id == id; });
    // They go on from where they stopped, because Advance skips a paused tween without adding to
    // its elapsed time.
    for (auto& c : found) c->paused = false;
    return static_cast<int>(found.size());
}

int Tweens::CompleteById(const std::string& id) {
    if (id.empty()) return 0;
    // Endless tweens are left out here, since CompleteNow ignores them and they would only swell
    // the count.
    auto found = Matching([&](const TweenCore& c) { return c.id == id && !c.Endless(); });
    // A completion callback may kill a tween further on in found; CompleteNow then returns at
    // once, but the tween is still counted.
    for (auto& c : found) c->CompleteNow();
    return static_cast<int>(found.size());
}

int Tweens::KillById(const std::string& id, bool complete) {
    if (id.empty()) return 0;
    auto found = Matching([&](const TweenCore& c) { return c.id == id; });
    for (auto& c : found) {
        if (complete) c->CompleteNow();
        // Needed even after completing: an endless tween ignores CompleteNow and would otherwise
        // run on.
        c->killed = true;
    }
    return static_cast<int>(found.size());
}

int Tweens::PauseKey(const void* key) {
    // Tweens without a target have a null key, so null would match all of those. The key is
    // compared as an address and not read through.
    if (!key) return 0;
    auto found = Matching([&](const TweenCore& c) { return c.target == key; });
    for (auto& c : found) c->paused = true;
    return static_cast<int>(found.size());
}

int Tweens::PlayKey(const void* key) {
    if (!key) return 0;
    auto found = Matching([&](const TweenCore& c) { return c.target == key; });
    for (auto& c : found) c->paused = false;
    return static_cast<int>(found.size());
}

int Tweens::CompleteKey(const void* key) {
    if (!key) return 0;
    // Skips endless tweens for the same reason as CompleteById.
    auto found = Matching([&](const TweenCore& c) { return c.target == key && !c.Endless(); });
    for (auto& c : found) c->CompleteNow();
    return static_cast<int>(found.size());
}

int Tweens::KillKey(const void* key, bool complete) {
    if (!key) return 0;
    auto found = Matching([&](const TweenCore& c) { return c.target == key; });
    for (auto& c : found) {
        // Callbacks run in here may start new tweens on the same target; these are not in found
        // and live on.
        if (complete) c->CompleteNow();
        c->killed = true;
    }
    return static_cast<int>(found.size());
}

// The link is tested too, because a tween whose object is gone is not marked killed until it is
// next advanced. Unless onlyPlaying is set, a paused tween counts as well.
bool Tweens::IsTweeningKey(const void* key, bool onlyPlaying) {
    if (!key) return false;
    auto& l = L();
    for (auto* list : {&l.active, &l.pending})
        for (auto& c : *list)
            if (TopLevelAlive(c) && c->target == key && c->LinkAlive() && (!onlyPlaying || !c->paused)) return true;
    return false;
}

// Tweens inside a sequence are not matched themselves, but they stop with it because nothing else
// drives them.
int Tweens::KillAll(bool complete) {
    auto found = Matching([](const TweenCore&) { return true; });
    for (auto& c : found) {
        if (complete) c->CompleteNow();
        c->killed = true;
    }
    return static_cast<int>(found.size());
}

// Paused tweens and those still waiting in pending are counted; a sequence counts as one, whatever
// it holds.
int Tweens::ActiveCount() {
    int n = 0;
    auto& l = L();
    for (auto* list : {&l.active, &l.pending})
        for (auto& c : *list)
            if (TopLevelAlive(c) && c->LinkAlive()) ++n;
    return n;
}

void Tweens::Advance(float scaledSeconds, float unscaledSeconds) {
    auto& l = L();
    // A callback that calls Advance gets nothing done, so a tween cannot be stepped a second time
    // in the middle of the walk.
    if (l.updating || (l.active.empty() && l.pending.empty())) return;
    // Whatever a callback does, the list is not left marked as updating.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(l.updating);
    // Tweens killed or placed in a sequence before their first update are not taken over, and the
    // clear below lets go of them.
    for (auto& c : l.pending)
        if (TopLevelAlive(c)) l.active.push_back(std::move(c));
    l.pending.clear();
    // Callbacks only add to `pending` and set flags, so the active list keeps its shape here.
    const size_t n = l.active.size();
    constexpr size_t kAhead = 8;  // tweens lie apart in memory: ask for later ones early
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) l.active[i + kAhead]->Prefetch();
        // The reference stays valid even if a callback kills this tween, as nothing is erased
        // until the walk is over.
        TweenCore& c = *l.active[i];
        // Tested at the tween's own turn, since an earlier callback in this same walk may have
        // killed or paused it.
        if (c.killed || c.inSequence || c.paused) continue;
        // With a scaled step of 0 and an unscaled one of 0.016, unscaled tweens move on by 0.016
        // while the others stand still.
        c.Advance(c.unscaled ? unscaledSeconds : scaledSeconds);
    }
    // Keeps the order of those that remain. A tween dropped because it joined a sequence lives on
    // through the sequence's entry.
    std::erase_if(l.active, [](const CorePtr& c) { return !TopLevelAlive(c); });
}

// Marks the tweens killed before letting go of them, so handles kept elsewhere turn inactive.
void Tweens::ResetForTests() {
    auto& l = L();
    for (auto* list : {&l.active, &l.pending})
        for (auto& c : *list) c->killed = true;
    l.pending.clear();
    // Called from a callback, this must leave active as it is, because Advance is walking it. The
    // killed marks make the walk skip the rest, and Advance then erases them.
    if (!l.updating) l.active.clear();
    defaultEase = Ease::OutQuad;
}

}  // namespace engine
