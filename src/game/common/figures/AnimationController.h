#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteAnimationPlayer;
}

// Drives one figure object: starts clips by name (or holds the request until the figure's
// animation is ready), pauses, fades, sorts and moves it, and can destroy it when its clip has
// ended. Every operation does nothing while there is no figure object, unless said. As a
// component it is stepped by the engine; owners that make one in code call FixedUpdate() and
// MPUpdate() on each fixed step themselves. Destroying the controller destroys the figure.
class AnimationController : public engine::Component {
public:
    enum class ReserveAction : int { None = 0, Pause = 1, PauseRerease = 2 };

    // One entry of AnimationList: a figure object of the scene, used as it is, or the name of a
    // figure template, copied when a figure is made from it.
    struct Entry {
        engine::Ref<engine::GameObject> object;
        std::string templateName;
        Entry() = default;
        Entry(engine::GameObject* obj) : object(obj) {}
        Entry(std::string name) : templateName(std::move(name)) {}
        Entry(const char* name) : templateName(name) {}
        bool empty() const { return !object && templateName.empty(); }
    };

    // The reservations below are set through AnimationPause and AnimationSetLayer: the fixed
    // step rests while none is held and those calls wake it.
    std::vector<Entry> AnimationList = std::vector<Entry>(1);
    engine::Ref<engine::GameObject> currentAnim;
    bool isPlayCheck = false;
    ReserveAction reserve = ReserveAction::None;
    std::string reserveAnimName;
    int reserveLoop = 0;
    bool isLayerChangeReserve = false;
    int reserveSetLayer = 0;
    bool isAnimEndDelete = false;

    AnimationController() = default;
    ~AnimationController() override;

    // Keeps the list; when it is not empty and no figure is set, its first entry becomes the
    // figure (an object as it is; a template is made, there being no object to take) and the
    // clip starts.
    void AnimationSet(const std::vector<Entry>& setAnimList, const std::string& animationName, int loop);
    // Takes `setObj` as the figure and starts the clip.
    void AnimationSet(engine::GameObject* setObj, const std::string& animationName, int loop);
    // Plays the clip with `loop` as its play count once the figure's animation is ready;
    // before that the name and count are remembered and isPlayCheck is cleared.
    void AnimationStart(const std::string& animationName, int loop);
    // With a list and no figure: makes the figure from the first entry's template at the
    // origin with no rotation (no clip is started).
    void AnimationStart();
    // Plays a clip by index with a play count, starting `frameRangeOffsetStart` frames into it
    // and ending `frameRangeOffsetEnd` frames before its end.
    void AnimationPlay(int animIndex, int loopCnt, int frameRangeOffsetStart, int frameRangeOffsetEnd);
    void AnimationRePlay();
    // Pauses or resumes; before the animation is ready the request is reserved instead and
    // retried on the fixed step. A direct pause clears any reservation.
    void AnimationPause(bool isPause);
    // Shows or hides the figure; when shown, or with isStop, pauses (isStop) or resumes it.
    void SetVisible(bool isVisible, bool isStop);
    // The sort order within the figure's layer, reserved until the animation is ready.
    void AnimationSetLayer(int setLayer);
    void AnimationEndToDelete() { isAnimEndDelete = true; }
    // The figure and its animation exist and the animation has plays remaining.
    bool IsAnimationPlay() const;
    void DestroyAnim();
    void AnimationAlphaChange(float setAlpha);
    void AnimationAlphaTweenChange(float setAlpha, float setTime);

    // World and local position as (x, y); zero without a figure. Setting places it at (x, y, 0).
    engine::Vector2 pos() const;
    void SetPos(engine::Vector2 p);
    engine::Vector2 localPos() const;
    void SetLocalPos(engine::Vector2 p);

    engine::Tween TweenLocalPos(engine::Vector3 goal, float moveTime, std::function<void()> endFunc, engine::Ease easing);
    engine::Tween TweenLocalPos(engine::Vector3 goal, float moveTime, std::function<void()> endFunc);
    engine::Tween TweenLocalPos(engine::Vector3 goal, float moveTime);
    engine::Tween TweenPos(engine::Vector3 goal, float moveTime, std::function<void()> endFunc);
    engine::Tween TweenPos(engine::Vector3 goal, float moveTime);

    void AnimationChange() {}
    void AnimationChange_PatternChange(engine::SpriteAnimationPlayer* /*scriptRoot*/) {}

    // Retries a reserved pause or resume and a reserved sort order.
    void FixedUpdate() override;
    // While marked end-to-delete: starts the remembered clip when the last start did not reach
    // the animation; once started and ended, destroys the figure and clears the mark.
    void MPUpdate();
    void OnDestroy() override;

private:
    engine::SpriteAnimationPlayer* Player() const;       // the figure's player, ready or not
    engine::SpriteAnimationPlayer* ReadyPlayer() const;  // only once ready
};
