#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One line of notes of a placeholder sound.
struct VoiceDefinition {
    Waveform wave = Waveform::Square;
    // Notes separated by spaces: a pitch ("C4", "F#5", "Bb3"), a frequency in Hz ("440") or a
    // rest ("-"), each optionally followed by ":length" in steps (default 1). "|" is ignored.
    std::string notes;
    float volume = 0.5f;
    float slide = 1;     // each note's pitch glides to this multiple of itself
    float duty = 0.5f;   // square wave
    int octave = 0;      // shifts every note
};

// The parameters a placeholder sound is synthesised from (a file of assets/sounds/ holds an
// object of these by clip name). Voices sound together; each plays its notes in order.
struct ClipDefinition {
    float step = 0.1f;       // seconds per note step ("tempo" in beats a minute sets two steps a beat)
    float attack = 0.005f;   // seconds of each note's rise
    float release = 0.03f;   // seconds of each note's fall at its end
    float decay = 0;         // seconds of exponential fading of each note (0: none)
    float volume = 1;
    int repeat = 1;          // the notes played this many times
    std::vector<VoiceDefinition> voices;

    // Length in seconds.
    float Length() const;
    // Reads one definition; on failure answers nothing and sets `error`.
    static std::optional<ClipDefinition> FromJson(const std::string& jsonText, std::string& error);
    // Reads a parsed definition; `length`, when given, receives its Length().
    static std::optional<ClipDefinition> FromJson(const nlohmann::json& j, std::string& error, float* length = nullptr);
};

// One parsed note.
struct NoteEvent {
    float frequency = 0;  // 0: a rest
    float steps = 1;
};
// Parses a voice's notes; on failure answers false and names the bad token in `error`.
bool ParseNotes(const std::string& notes, int octaveShift, std::vector<NoteEvent>& out, std::string& error);

}  // namespace engine
