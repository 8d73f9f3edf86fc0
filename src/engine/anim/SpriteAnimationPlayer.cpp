#include "engine/anim/SpriteAnimationPlayer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<SpriteAnimationPlayer*>& Registry() {
    static std::vector<SpriteAnimationPlayer*> players;
    return players;
}

// Players that may be playing, in no particular order (each advances on its own).
std::vector<SpriteAnimationPlayer*>& Busy() {
    static std::vector<SpriteAnimationPlayer*> players;
    return players;
}

bool gHooked = false;

void EnsureHooked() {
    if (gHooked) return;
    gHooked = true;
    Engine::AddPhaseHook(FramePhase::Animation, [] { SpriteAnimationPlayer::AdvanceAll(Time::deltaTime); });
}

constexpr double kFrameEpsilon = 1e-6;  // summed frame times round a little below whole frames

}  // namespace

SpriteAnimationPlayer::SpriteAnimationPlayer() : tracks_(1), madeFrame_(Time::frameCount) {
    EnsureHooked();
    auto& reg = Registry();
    registryIndex_ = reg.size();
    reg.push_back(this);
}

SpriteAnimationPlayer::~SpriteAnimationPlayer() {
    auto& reg = Registry();
    if (registryIndex_ < reg.size() && reg[registryIndex_] == this) {
        reg[registryIndex_] = reg.back();
        reg[registryIndex_]->registryIndex_ = registryIndex_;
        reg.pop_back();
    }
    auto& busy = Busy();
    if (busyIndex_ < busy.size() && busy[busyIndex_] == this) {
        busy[busyIndex_] = busy.back();
        busy[busyIndex_]->busyIndex_ = busyIndex_;
        busy.pop_back();
    }
}

void SpriteAnimationPlayer::MarkBusy() {
    if (busyIndex_ != kNotBusy) return;
    busyIndex_ = Busy().size();
    Busy().push_back(this);
}

bool SpriteAnimationPlayer::MayAdvance() const {
    if (isPaused() || !definition_) return false;
    for (const Track& t : tracks_)
        if (t.clip >= 0 && t.remaining >= 0) return true;
    return false;
}

void SpriteAnimationPlayer::SetDefinition(std::shared_ptr<const FigureDefinition> definition) {
    definition_ = std::move(definition);
    tracks_.assign(static_cast<size_t>(definition_ ? std::max(1, definition_->trackCount) : 1), Track{});
    oneTrack_ = tracks_.size() == 1;
    hasLastPlay_ = false;
}

bool SpriteAnimationPlayer::isReady() const { return Time::frameCount > madeFrame_; }

SpriteAnimationPlayer* SpriteAnimationPlayer::Find(const GameObject* object) {
    return object ? object->GetComponentInChildren<SpriteAnimationPlayer>(true) : nullptr;
}

SpriteAnimationPlayer* SpriteAnimationPlayer::FindReady(const GameObject* object) {
    SpriteAnimationPlayer* p = Find(object);
    return p && p->isReady() ? p : nullptr;
}

bool SpriteAnimationPlayer::HasClip(const std::string& name) const {
    return definition_ && definition_->ClipIndex(name) >= 0;
}

int SpriteAnimationPlayer::ClipCount() const { return definition_ ? static_cast<int>(definition_->clips.size()) : 0; }

void SpriteAnimationPlayer::Report(const std::string& what) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    const std::string figure = definition_ ? definition_->name : (gameObject() ? gameObject()->name : std::string());
    Log::Warning("SpriteAnimationPlayer: figure '" + figure + "' has no clip " + what);
}

bool SpriteAnimationPlayer::Play(const std::string& clip, int playCount, int startOffset, int endCut) {
    if (!isReady()) return false;
    int index = definition_ ? definition_->ClipIndex(clip) : -1;
    if (index < 0) {
        Report("'" + clip + "'");
        return false;
    }
    return Play(index, playCount, startOffset, endCut);
}

bool SpriteAnimationPlayer::Play(int clipIndex, int playCount, int startOffset, int endCut) {
    if (!isReady()) return false;
    if (clipIndex < 0 || clipIndex >= ClipCount()) {
        Report("number " + std::to_string(clipIndex));
        return false;
    }
    const FigureClip& c = definition_->clips[static_cast<size_t>(clipIndex)];
    int plays = playCount < 0 ? c.playCount : playCount;
    Track t;
    t.clip = clipIndex;
    t.firstFrame = std::clamp(startOffset, 0, c.frameCount - 1);
    // The cut counts frames before the clip's end whatever its sign: an end offset written as -38
    // cuts 38 frames, as a cut of 38 does.
    const long long cut = std::llabs(static_cast<long long>(endCut));
    t.lastFrame = std::max(t.firstFrame, static_cast<int>(std::max(0LL, c.frameCount - 1 - cut)));
    t.frame = t.firstFrame;
    t.remaining = plays == 0 ? kLooping : plays - 1;
    t.frameRate = c.frameRate;
    std::fill(tracks_.begin(), tracks_.end(), t);
    hold_ &= static_cast<uint8_t>(~kHeldPaused);
    MarkBusy();
    hasLastPlay_ = true;
    lastClip_ = clipIndex;
    lastCount_ = playCount;
    lastStart_ = startOffset;
    lastCut_ = endCut;
    return true;
}

void SpriteAnimationPlayer::Replay() {
    if (isReady() && hasLastPlay_) Play(lastClip_, lastCount_, lastStart_, lastCut_);
}

void SpriteAnimationPlayer::Pause(bool paused) {
    if (!isReady()) return;
    if (paused) {
        hold_ |= kHeldPaused;
    } else {
        hold_ &= static_cast<uint8_t>(~kHeldPaused);
        MarkBusy();
    }
}

void SpriteAnimationPlayer::Stop(bool jumpToLastFrame) {
    if (!isReady()) return;
    for (Track& t : tracks_) {
        if (t.clip < 0) continue;
        t.remaining = -1;
        t.frameTime = 0;
        if (jumpToLastFrame) t.frame = t.lastFrame;
    }
}

const FigureClip* SpriteAnimationPlayer::CurrentClip() const {
    int c = tracks_.front().clip;
    return c >= 0 && c < ClipCount() ? &definition_->clips[static_cast<size_t>(c)] : nullptr;
}

void SpriteAnimationPlayer::SetAddedColor(Color color, ColorBlend blend) {
    hasAddedColor_ = true;
    addedColor_ = color;
    addedBlend_ = blend;
}

void SpriteAnimationPlayer::AdvanceTrack(Track& t, double frames) const {
    if (t.remaining < 0 || t.clip < 0) return;
    t.frameTime += frames;
    while (t.frameTime >= 1 - kFrameEpsilon) {
        t.frameTime -= 1;
        if (t.frame < t.lastFrame) {
            ++t.frame;
            continue;
        }
        // The play has shown its last frame for a whole frame's time.
        if (t.remaining == kLooping) {
            t.frame = t.firstFrame;
        } else if (t.remaining > 0) {
            --t.remaining;
            t.frame = t.firstFrame;
        } else {
            t.remaining = -1;
            t.frameTime = 0;
            return;
        }
    }
    if (t.frameTime < 0) t.frameTime = 0;
}

void SpriteAnimationPlayer::Advance(float seconds) {
    if (isPaused() || !definition_ || seconds <= 0) return;
    for (Track& t : tracks_) {
        if (t.clip < 0) continue;
        AdvanceTrack(t, static_cast<double>(seconds) * t.frameRate);
    }
}

// Inlined into the animation phase's loop (it runs for every busy player every frame), which
// has seen to a `seconds` that is not zero or less.
[[gnu::always_inline]] inline bool SpriteAnimationPlayer::AdvanceAndAnswerBusy(double seconds) {
    // Advance and MayAdvance in one pass over the tracks: a track's advance touches that track
    // only, so whether it still plays can be read right after it.
    if (isPaused() || !definition_) return false;
    bool busy = false;
    for (Track& t : tracks_) {
        if (t.clip < 0) continue;
        if (t.remaining >= 0) {
            AdvanceTrack(t, seconds * t.frameRate);
            busy |= t.remaining >= 0;
        }
    }
    return busy;
}

void SpriteAnimationPlayer::AdvanceAll(float seconds) {
    // Only busy players can move; one found idle or paused leaves the list until it plays or
    // resumes again. Advancing touches nothing but the player itself, so the order is free.
    auto& busy = Busy();
    const int64_t frame = Time::frameCount;
    SpriteAnimationPlayer** list = busy.data();
    const size_t n = busy.size();
    size_t kept = 0;
    if (seconds <= 0) {  // no time passes (NaN moves, as it always did): only the idle leave
        for (size_t i = 0; i < n; ++i) {
            SpriteAnimationPlayer* p = list[i];
            if (!p->MayAdvance()) {
                p->busyIndex_ = kNotBusy;
                continue;
            }
            p->busyIndex_ = kept;
            list[kept++] = p;
        }
        busy.resize(kept);
        return;
    }
    const double by = seconds;
    for (size_t i = 0; i < n; ++i) {
        SpriteAnimationPlayer* p = list[i];
        bool keep;
        if (p->hold_ != 0 || frame <= p->madeFrame_ || p->IsDestroying()) [[unlikely]] {
            keep = p->MayAdvance();
        } else if (p->oneTrack_) [[likely]] {
            // A track plays only with a clip (a play sets both; a figure change clears both), and
            // a player without a figure has no track playing: AdvanceAndAnswerBusy for one track.
            Track& t = *p->tracks_.data();
            keep = false;
            if (t.remaining >= 0) {
                // AdvanceTrack's own sums, written out for the steps that end inside the frame
                // shown or the next one of the play range (nearly all); the rest go through it.
                const double frames = by * t.frameRate;
                const double time = t.frameTime + frames;
                keep = true;
                if (!(time >= 1 - kFrameEpsilon)) {
                    t.frameTime = time < 0 ? 0 : time;
                } else if (const double next = time - 1; t.frame < t.lastFrame && !(next >= 1 - kFrameEpsilon)) {
                    ++t.frame;
                    t.frameTime = next < 0 ? 0 : next;
                } else {
                    p->AdvanceTrack(t, frames);
                    keep = t.remaining >= 0;
                }
            }
        } else {
            keep = p->AdvanceAndAnswerBusy(by);
        }
        if (!keep) {
            p->busyIndex_ = kNotBusy;
            continue;
        }
        p->busyIndex_ = kept;
        list[kept++] = p;
    }
    busy.resize(kept);
}

int SpriteAnimationPlayer::Count() { return static_cast<int>(Registry().size()); }

}  // namespace engine
