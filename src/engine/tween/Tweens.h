#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/tween/Easing.h"
#include "engine/tween/IAlphaTweenTarget.h"
#include "engine/tween/IColorTweenTarget.h"
#include "engine/tween/ITextTweenTarget.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class PathSpace { World, Local };

// The tween library: makes tweens and controls them by id and by target.
//
// Tweens advance in the frame's tween phase (after routines and delayed calls, before sprite
// animation and LateUpdate) by the frame's scaled delta time, or its unscaled delta time for
// tweens set unscaled, and their callbacks run there. A tween without an ease uses
// `defaultEase`, the project's default.
//
// Controls by id or target act on the tweens not inside a sequence that match when the call
// begins. Tweens made by the callbacks that a control runs (for example the completion callbacks
// run by CompleteById) are not touched by it: they start normally on the next update. So
// completing every tween of an id at once finishes what was running and lets a follow-up tween
// made by a completion (even one with the same id) play on. Killing or completing any tween
// from inside any callback is safe.
class Tweens {
public:
    // The project's default easing, used by tweens that set none.
    static inline Ease defaultEase = Ease::OutQuad;

    // Hooks the library into the frame; done by the first tween made, so calling it is optional.
    static void Init();

    // Any value through a getter and a setter. The tween has no target and no lifetime link
    // unless given one (SetTarget, LinkTo).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Calls `callback` after `seconds`.
    static Tween DelayedCall(float seconds, std::function<void()> callback);
    static Sequence NewSequence();
    // Adds a tween of a kind of its own (a class derived from TweenCore) to the tween list.
    static Tween Add(std::shared_ptr<TweenCore> core);

    // Transforms; each tween's target and lifetime link is the transform. Rotations are z
    // angles in degrees, taken as plain numbers (a turn from 350 to 10 runs back through 180).
    static Tween Move(Transform* transform, Vector3 to, float duration);
    static Tween MoveX(Transform* transform, float to, float duration);
    static Tween MoveY(Transform* transform, float to, float duration);
    static Tween MoveZ(Transform* transform, float to, float duration);
    static Tween MoveLocal(Transform* transform, Vector3 to, float duration);
    static Tween MoveLocalX(Transform* transform, float to, float duration);
    static Tween MoveLocalY(Transform* transform, float to, float duration);
    static Tween MoveLocalZ(Transform* transform, float to, float duration);
    static Tween Scale(Transform* transform, Vector3 to, float duration);
    static Tween Scale(Transform* transform, float to, float duration);  // all three axes
    static Tween ScaleX(Transform* transform, float to, float duration);
    static Tween ScaleY(Transform* transform, float to, float duration);
    static Tween ScaleZ(Transform* transform, float to, float duration);
    static Tween RotateZ(Transform* transform, float degrees, float duration);
    static Tween LocalRotateZ(Transform* transform, float degrees, float duration);
    // Along a Catmull-Rom curve from the present position through `waypoints`, in world or
    // local coordinates, at an even speed measured with `resolution` samples per segment.
    static Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration,
                      PathSpace space = PathSpace::World, int resolution = 10);

    // Shakes and punches of the local position, local z rotation and local scale; each ends on
    // the value it started from. See VibrationTween for vibrato, randomness and elasticity;
    // shake randomness is drawn from the engine's random source.
    static Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchRotation(Transform* transform, float punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);

    // Colours and opacity (sprites, images, texts, opacity groups, animation players); the
    // target is the tween's target, and its lifetime link when it is an engine object.
    static Tween ColorTo(IColorTweenTarget* target, Color to, float duration);
    static Tween Fade(IColorTweenTarget* target, float alpha, float duration);
    static Tween Fade(IAlphaTweenTarget* target, float alpha, float duration);
    // Types `text` into the widget (see TypingTween).
    static Tween TypeText(ITextTweenTarget* target, std::string text, float duration, std::string placeholder = "",
                          bool richText = true);

    // Controls; each answers how many tweens it acted on. An empty id or a null target matches
    // nothing.
    static int PauseById(const std::string& id);
    static int PlayById(const std::string& id);
    static int CompleteById(const std::string& id);
    static int KillById(const std::string& id, bool complete = false);
    template <typename T>
    static int PauseByTarget(const T* target) {
        return PauseKey(Tween::KeyOf(target));
    }
    template <typename T>
    static int PlayByTarget(const T* target) {
        return PlayKey(Tween::KeyOf(target));
    }
    template <typename T>
    static int CompleteByTarget(const T* target) {
        return CompleteKey(Tween::KeyOf(target));
    }
    template <typename T>
    static int KillByTarget(const T* target, bool complete = false) {
        return KillKey(Tween::KeyOf(target), complete);
    }
    // Whether a tween not inside a sequence runs (or waits out its delay) for `target`;
    // paused ones count unless `onlyPlaying`.
    template <typename T>
    static bool IsTweening(const T* target, bool onlyPlaying = false) {
        return IsTweeningKey(Tween::KeyOf(target), onlyPlaying);
    }
    static int KillAll(bool complete = false);
    // Tweens not inside a sequence that are neither finished nor killed.
    static int ActiveCount();

    // One update of every tween; the frame's tween phase calls it.
    static void Advance(float scaledSeconds, float unscaledSeconds);
    // Forgets every tween and restores the default easing (tests; also an engine reset hook).
    static void ResetForTests();

private:
    static int PauseKey(const void* key);
    static int PlayKey(const void* key);
    static int CompleteKey(const void* key);
    static int KillKey(const void* key, bool complete);
    static bool IsTweeningKey(const void* key, bool onlyPlaying);
};

}  // namespace engine
