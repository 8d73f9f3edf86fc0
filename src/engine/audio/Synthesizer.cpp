/*
 * Mixes each voice of a definition into one mono float buffer, then scales, clamps and copies it
 * to both output channels. Voices start together at sample 0, and each plays its notes one after
 * another, `repeat` times over. The noise generator is shared by the voices, so their order
 * decides which random values each one gets.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int16_t> Synthesizer::Render(const ClipDefinition& def, uint32_t seed) {
    const float rate = static_cast<float>(kSampleRate);
    // Rounded up, while note lengths below are cut down to whole samples; the inner loop still
    // checks `total`, so no note writes past the buffer.
    size_t total = static_cast<size_t>(std::ceil(def.Length() * rate));
    std::vector<float> mix(total, 0.0f);
    uint32_t rng = seed ? seed : 0x9E3779B9u;
    auto noise = [&rng] {
        // The top 24 bits fit a float exactly and are mapped to -1 up to just below 1.
        rng = rng * 1664525u + 1013904223u;
        return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    const float twoPi = 6.28318530718f;
    for (const VoiceDefinition& v : def.voices) {
        std::vector<NoteEvent> notes;
        std::string err;
        // Notes that do not parse silence this voice alone.
        if (!ParseNotes(v.notes, v.octave, notes, err)) continue;
        size_t at = 0;
        // Phase counts cycles from 0 to 1 and carries over between notes, so the wave does not
        // restart at each one.
        float phase = 0, held = 0;
        for (int rep = 0; rep < std::max(1, def.repeat); ++rep) {
            for (const NoteEvent& n : notes) {
                size_t len = static_cast<size_t>(n.steps * def.step * rate);
                if (n.frequency > 0) {
                    float attack = std::max(1.0f, def.attack * rate);
                    // At most half the note, so short notes keep a rise; at least one sample, so
                    // the division below is never by zero.
                    float release = std::max(1.0f, std::min(def.release * rate, len * 0.5f));
                    for (size_t i = 0; i < len && at + i < total; ++i) {
                        float t = static_cast<float>(i) / std::max<size_t>(1, len);
                        // Slides linearly towards frequency * slide: 440 Hz with slide 2 is at 660
                        // Hz halfway.
                        float f = n.frequency * (1 + (v.slide - 1) * t);
                        float prev = phase;
                        phase += f / rate;
                        phase -= std::floor(phase);
                        float s = 0;
                        switch (v.wave) {
                            case Waveform::Sine: s = std::sin(twoPi * phase); break;
                            case Waveform::Square: s = phase < v.duty ? 1.0f : -1.0f; break;
                            case Waveform::Triangle: s = phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase; break;
                            case Waveform::Saw: s = 2 * phase - 1; break;
                            case Waveform::Noise:
                                // Noise held for half a period: the frequency colours it.
                                if (std::fmod(phase, 0.5f) < std::fmod(prev, 0.5f)) held = noise();
                                s = held;
                                break;
                        }
                        float env = 1;
                        if (i < attack) env = i / attack;
                        if (len - i < release) env = std::min(env, (len - i) / release);
                        // After `decay` seconds the level is down to about 0.37.
                        if (def.decay > 0) env *= std::exp(-static_cast<float>(i) / rate / def.decay);
                        mix[at + i] += s * env * v.volume;
                    }
                }
                at += len;
            }
        }
    }
    std::vector<int16_t> out(total * kChannels);
    for (size_t i = 0; i < total; ++i) {
        float s = std::clamp(mix[i] * def.volume, -1.0f, 1.0f);
        auto v = static_cast<int16_t>(std::lround(s * 32000.0f));
        out[i * 2] = v;
        out[i * 2 + 1] = v;
    }
    return out;
}

}  // namespace engine
