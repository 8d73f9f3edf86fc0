/*
 * Plays child tweens and callbacks along one timeline. The Add methods stretch duration until the
 * sequence is first advanced, and Startup puts the entries in time order. After that Evaluate
 * turns a play position into a loop number and a timeline time, and Move takes the entries there.
 * loop_ and time_ hold what was shown last, so a step across a loop border can finish the old loop
 * before entering the next.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool SequenceCore::AddTween(double at, std::shared_ptr<TweenCore> tween) {
    if (!tween || tween.get() == this) return false;
    if (touched) {
        Log::Error("Tweens: a sequence cannot take new entries once it has started");
        return false;
    }
    if (tween->touched || tween->killed || tween->inSequence) {
        Log::Error("Tweens: only a fresh tween can be placed in a sequence");
        return false;
    }
    if (tween->Endless()) {
        Log::Warning("Tweens: an endless tween placed in a sequence plays once");
        tween->loops = 1;
    }
    tween->inSequence = true;
    at = std::max(0.0, at);
    lastPlaced_ = at;
    // The end only grows: in a 2 s sequence, a 1 s tween at 1.5 moves it to 2.5, while one at 0.5
    // leaves it at 2.
    duration = static_cast<float>(std::max(static_cast<double>(duration), at + tween->TotalDuration()));
    if (entries_.empty()) entries_.reserve(kFirstEntries);
    entries_.push_back({at, std::move(tween), nullptr, false});
    return true;
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
    if (touched) {
        Log::Error("Tweens: a sequence cannot take new entries once it has started");
        return;
    }
    at = std::max(0.0, at);
    duration = static_cast<float>(std::max(static_cast<double>(duration), at));
    if (entries_.empty()) entries_.reserve(kFirstEntries);
    entries_.push_back({at, nullptr, std::move(callback), false});
}

void SequenceCore::AddInterval(double seconds) {
    if (touched) {
        Log::Error("Tweens: a sequence cannot take new entries once it has started");
        return;
    }
    duration = static_cast<float>(duration + std::max(0.0, seconds));
}

void SequenceCore::Startup() {
    // Entries placed by Append come in time order already (most sequences): the stable sort,
    // which would leave them as they are, is spared its buffer.
    const auto earlier = [](const Entry& a, const Entry& b) { return a.at < b.at; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), earlier))
        std::stable_sort(entries_.begin(), entries_.end(), earlier);
    loop_ = 0;
    time_ = 0;
}

void SequenceCore::Move(double from, double to) {
    if (to >= from) {
        for (Entry& e : entries_) {
            // An entry's callback may have killed the sequence; the entries after it are then left
            // alone.
            if (killed) return;
            if (!e.tween) {
                if (!e.fired && e.at <= to + kEpsilon) {
                    e.fired = true;
                    Fire(e.callback);
                }
                continue;
            }
            TweenCore& c = *e.tween;
            double local = to - e.at;
            if (c.killed || local < -kEpsilon) continue;
            // A child that is done is not driven again, otherwise its onUpdate would run on each
            // later step.
            if (c.complete && local >= c.TotalDuration()) continue;
            c.GotoTime(std::max(0.0, local));
        }
    } else {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (killed) return;
            // A child that has not started has no start values to go back to.
            if (!it->tween || !it->tween->started || it->tween->killed) continue;
            TweenCore& c = *it->tween;
            c.GotoTime(std::clamp(to - it->at, 0.0, c.TotalDuration()));
        }
    }
}

// Clearing both marks lets callbacks fire and children complete again in the next loop.
void SequenceCore::ResetPass() {
    for (Entry& e : entries_) {
        e.fired = false;
        if (e.tween) e.tween->complete = false;
    }
}

// The children's started flags stay set, so a replay uses the start values taken the first time.
void SequenceCore::Rewind() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->tween) it->tween->Rewind();
    ResetPass();
    loop_ = 0;
    time_ = 0;
    complete = false;
}

void SequenceCore::Evaluate(double position, bool atEnd) {
    const double length = duration;
    if (length <= 0) {
        Move(time_, 0);
        return;
    }
    long long loop;
    double timeline;
    if (atEnd) {
        loop = std::max(1, loops) - 1;
        // A Yoyo with an even number of loops ends where it began: with 2 loops the last is number
        // 1, so the timeline stops at 0.
        timeline = (loopType == LoopType::Yoyo && loop % 2 == 1) ? 0 : length;
    } else {
        // Inside the first loop (most sequences have one) the loop number is 0 and the fraction
        // is the quotient itself.
        const double q = position / length;
        double f = q;
        loop = 0;
        if (!(q >= 0 && q < 1)) {
            loop = static_cast<long long>(std::floor(q));
            // At position 3.5 with length 2, q is 1.75, so loop is 1 and f is 0.75; Yoyo turns
            // that into 0.25.
            f = (position - static_cast<double>(loop) * length) / length;
        }
        if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
        float eased = f <= 0 ? 0.0f : (f >= 1 ? 1.0f : Easing::EvaluateInline(ResolvedEase(), static_cast<float>(f)));
        // An ease that overshoots is cut off here, so the timeline stays between 0 and length.
        timeline = std::clamp(static_cast<double>(eased), 0.0, 1.0) * length;
    }
    // Very short loops crossed in one update: skip whole pairs of loops.
    if (loop - loop_ > 64) loop_ += ((loop - loop_ - 64) / 2) * 2;
    // Each loop left behind is played to its own end first, so entries not yet reached get their
    // turn.
    while (loop_ < loop) {
        double end = (loopType == LoopType::Yoyo && loop_ % 2 == 1) ? 0 : length;
        Move(time_, end);
        if (killed) return;
        time_ = end;
        ++loop_;
        // Restart takes the children back and begins at 0. Yoyo leaves time_ at the turning point,
        // and the next Move runs from there in the other direction.
        if (loopType == LoopType::Restart) {
            for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
                if (it->tween) it->tween->Rewind();
            time_ = 0;
        }
        ResetPass();
    }
    Move(time_, timeline);
    time_ = timeline;
}

}  // namespace engine
