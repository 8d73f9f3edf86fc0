#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/FigureDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tween/IAlphaTweenTarget.h"

namespace engine {

class GameObject;

// How an added colour combines with the figure's pixels.
enum class ColorBlend { Normal, Additive, Subtractive };

// Plays the clips of a figure (see FigureLibrary) and keeps its exact frame state; drawing
// reads that state and the figure's look.
//
// Timing: players advance in the frame's animation phase (after tweens, before LateUpdate) by
// the frame's scaled delta time, so a clip of 30 frames a second shows one frame per fixed
// step. A play started before a frame's animation phase advances in that phase: a play of N
// frames ends in the N-th animation phase counted from the frame it was started in. Players
// of inactive objects or disabled players do not advance.
//
// Readiness: a player is ready from the frame after the one it was made in (game code polls
// for it). Until then Play, Replay, Pause and Stop do nothing; the look properties can be set.
class SpriteAnimationPlayer : public Component, public IAlphaTweenTarget {
public:
    // RemainingPlays of a looping clip.
    static constexpr int kLooping = std::numeric_limits<int>::max();

    struct Track {
        int clip = -1;         // index into the definition's clips; -1 before any play
        int firstFrame = 0;    // the play range
        int lastFrame = 0;
        int frame = 0;         // frame shown
        int remaining = -1;    // plays after the present one; kLooping; -1 when not playing
        double frameTime = 0;  // fraction of the shown frame elapsed, in frames
        double frameRate = 0;  // the clip's frames a second, read by every advance
    };

    SpriteAnimationPlayer();
    ~SpriteAnimationPlayer() override;

    void SetDefinition(std::shared_ptr<const FigureDefinition> definition);
    const FigureDefinition* definition() const { return definition_.get(); }

    bool isReady() const;
    // The player on `object` or below it (depth first), ready or not; null when there is none.
    static SpriteAnimationPlayer* Find(const GameObject* object);
    // The same player, only once it is ready.
    static SpriteAnimationPlayer* FindReady(const GameObject* object);

    bool HasClip(const std::string& name) const;
    int ClipCount() const;

    // Plays a clip on all tracks from the start of its play range. playCount: -1 keeps the
    // clip's own count, 0 loops, n plays n times. The range starts `startOffset` frames into the
    // clip and ends `endCut` frames before its last frame (an end offset written as -N cuts N
    // frames the same way). A play clears a pause. An unknown name or index changes nothing and is
    // logged once per player; answers whether it played.
    bool Play(const std::string& clip, int playCount = -1, int startOffset = 0, int endCut = 0);
    bool Play(int clipIndex, int playCount = -1, int startOffset = 0, int endCut = 0);
    // The last play again from its start, with the same count and range.
    void Replay();
    // Pauses or resumes all tracks; a paused track keeps its frame and its remaining plays.
    void Pause(bool paused);
    bool isPaused() const { return (hold_ & kHeldPaused) != 0; }
    // Ends the play on all tracks (remaining plays -1), keeping the frame shown or jumping to the
    // last frame of the play range.
    void Stop(bool jumpToLastFrame = false);

    // Plays still to come after the present one on the first track: kLooping while looping, -1
    // once the play has ended or was stopped, and before any play.
    int RemainingPlays() const { return tracks_.front().remaining; }
    // RemainingPlays() >= 0.
    bool IsPlaying() const { return RemainingPlays() >= 0; }
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    const Track& track(int index) const { return tracks_.at(static_cast<size_t>(index)); }
    // Clip and frame of the first track; null and 0 before any play.
    const FigureClip* CurrentClip() const;
    int CurrentFrame() const { return tracks_.front().frame; }

    // Look.
    float opacity = 1;
    int sortingLayerID = 0;
    int sortingOrder = 0;  // within the sorting layer
    bool visible = true;
    void SetAddedColor(Color color, ColorBlend blend);
    void ClearAddedColor() { hasAddedColor_ = false; }
    bool hasAddedColor() const { return hasAddedColor_; }
    Color addedColor() const { return addedColor_; }
    ColorBlend addedBlend() const { return addedBlend_; }

    float GetTweenAlpha() const override { return opacity; }
    void SetTweenAlpha(float alpha) override { opacity = alpha; }

    // Advances every track by `seconds` of clip time.
    void Advance(float seconds);
    // One animation phase: advances every ready player of an active object.
    static void AdvanceAll(float seconds);
    // Players in existence (ready or not).
    static int Count();

    // Kept in step with the engine's enable and disable calls: between them the player is
    // active and enabled, which the animation phase reads without walking up the hierarchy.
    void OnEnable() override { hold_ &= static_cast<uint8_t>(~kHeldOff); }
    void OnDisable() override { hold_ |= kHeldOff; }

private:
    void Report(const std::string& what);
    void AdvanceTrack(Track& t, double frames) const;
    // Advance(seconds) for a positive time, then MayAdvance() (the animation phase's step for
    // one busy player).
    bool AdvanceAndAnswerBusy(double seconds);
    // Joins the players the animation phase walks (after a play or a resume).
    void MarkBusy();
    // Whether Advance could change a track: not paused, with a figure, some track playing.
    bool MayAdvance() const;

    std::shared_ptr<const FigureDefinition> definition_;
    std::vector<Track> tracks_;
    int64_t madeFrame_ = 0;
    size_t registryIndex_ = 0;
    // Index among the busy players: those that may be playing. Idle and paused players leave
    // the list, so the animation phase visits only the few that move.
    static constexpr size_t kNotBusy = static_cast<size_t>(-1);
    size_t busyIndex_ = kNotBusy;
    // Why the animation phase may not advance the player, as flags, so that it reads one byte:
    // off (its object inactive or the player disabled) and paused.
    static constexpr uint8_t kHeldOff = 1, kHeldPaused = 2;
    uint8_t hold_ = kHeldOff;
    // tracks_ holds one track (most figures): the animation phase's short way.
    bool oneTrack_ = true;
    bool hasLastPlay_ = false;
    int lastClip_ = -1, lastCount_ = -1, lastStart_ = 0, lastCut_ = 0;
    bool hasAddedColor_ = false;
    Color addedColor_ = Color::clear();
    ColorBlend addedBlend_ = ColorBlend::Normal;
    std::vector<std::string> reported_;
};

}  // namespace engine
