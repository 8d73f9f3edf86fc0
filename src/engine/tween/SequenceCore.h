#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks. Each entry starts at its own time; the sequence lasts
// until its last entry ends. Entries run in time order (entries at the same time in the order
// they were added); a callback runs when the timeline reaches its time, on forward play only.
class SequenceCore : public TweenCore {
public:
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    // Places a tween that has not been advanced yet; false (and a logged reason) otherwise.
    bool AddTween(double at, std::shared_ptr<TweenCore> tween);
    void AddCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds);
    // Where Append places the next entry.
    double End() const { return duration; }
    // Where Join places the next entry: the start of the last tween placed.
    double LastPlaced() const { return lastPlaced_; }

    void Rewind() override;

protected:
    void Startup() override;
    void Evaluate(double position, bool atEnd) override;

private:
    void Move(double from, double to);
    void ResetPass();

    // Room taken with the first entry: a sequence rarely holds more, so it grows once.
    static constexpr size_t kFirstEntries = 4;
    std::vector<Entry> entries_;
    double lastPlaced_ = 0;
    long long loop_ = 0;    // loop being shown
    double time_ = 0;       // timeline time being shown
};

}  // namespace engine
