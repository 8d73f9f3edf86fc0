#pragma once
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLibrary.h"

// The clips a fixed list of named entries links, in its order. Every scene links the same
// clips: those found at one sound library generation are kept and handed out again while it
// stays. While a clip is missing, every clip is looked up (and the missing one logged) again.
class LinkedClips {
public:
    // `entries` each have a `name`; the answer has a clip (or none) for each, in order.
    template <typename Entries>
    const std::vector<engine::AudioClipPtr>& For(const Entries& entries) {
        const uint64_t generation = engine::SoundLibrary::Generation();
        if (generation == foundAt_ && clips_.size() == std::size(entries)) return clips_;
        clips_.clear();
        bool all = true;
        for (const auto& e : entries) {
            clips_.push_back(engine::AudioClip::Load(e.name));
            all = all && clips_.back();
        }
        foundAt_ = all ? generation : 0;
        return clips_;
    }

private:
    uint64_t foundAt_ = 0;
    std::vector<engine::AudioClipPtr> clips_;
};
