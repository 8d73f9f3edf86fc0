/*
 * Turns JSON sound definitions into checked ClipDefinition values, and note strings into
 * frequencies and lengths. FromJson reads the clip-wide values first, since the step has to be
 * settled before a voice's length in seconds can be worked out, then passes each voice to
 * ReadVoice, which parses its notes to check them and to add up their steps. The longest voice,
 * times the repeat count, gives the clip's length. A failure sets an error text and returns at
 * once, with no partial definition.
 */
#include "engine/audio/ClipDefinition.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/JsonReader.h"

namespace engine {

namespace {
// The classic locale's white space, which separates notes.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

// Appends to out without clearing it; when a token fails, the notes before it stay in the list.
bool ParseNotes(const std::string& notes, int octaveShift, std::vector<NoteEvent>& out, std::string& error) {
    std::string tok;
    for (size_t at = 0;;) {
        while (at < notes.size() && IsSpace(notes[at])) ++at;
        if (at == notes.size()) break;
        const size_t start = at;
        while (at < notes.size() && !IsSpace(notes[at])) ++at;
        tok.assign(notes, start, at - start);
        if (tok == "|") continue;
        NoteEvent e;
        std::string pitch = tok;
        if (auto colon = tok.find(':'); colon != std::string::npos) {
            pitch = tok.substr(0, colon);
            std::string len = tok.substr(colon + 1);
            char* end = nullptr;
            e.steps = std::strtof(len.c_str(), &end);
            // Trailing characters leave *end non-zero, and the negated comparison also turns away
            // NaN. For example, "C4:2x" and "C4:0" fail, while "C4:0.5" lasts half a step.
            if (len.empty() || !end || *end || !(e.steps > 0) || e.steps > 1000) {
                error = "bad note length in '" + tok + "'";
                return false;
            }
        }
        if (pitch == "-" || pitch == "R" || pitch == "r" || pitch == ".") {
            // A rest keeps its steps, so it takes up time like a note.
            e.frequency = 0;
        } else if (!pitch.empty() && std::isdigit(static_cast<unsigned char>(pitch[0]))) {
            char* end = nullptr;
            e.frequency = std::strtof(pitch.c_str(), &end);
            if (!end || *end || !(e.frequency > 0) || e.frequency > 20000) {
                error = "bad frequency '" + tok + "'";
                return false;
            }
        } else {
            static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pitch.empty() ? '?' : pitch[0])));
            if (letter < 'A' || letter > 'G') {
                error = "bad note '" + tok + "'";
                return false;
            }
            // Semitones above C, so A is 9. A sharp or flat may leave 0..11 and needs no wrapping:
            // Cb4 gives -1 and MIDI note 59, the same as B3.
            int semi = semis[letter - 'A'];
            size_t i = 1;
            // Just the first letter is read without regard to case, so "bb3" is B flat 3, while
            // "BB3" fails at the octave.
            if (i < pitch.size() && pitch[i] == '#') {
                ++semi;
                ++i;
            } else if (i < pitch.size() && pitch[i] == 'b') {
                --semi;
                ++i;
            }
            std::string oct = pitch.substr(i);
            char* end = nullptr;
            long o = std::strtol(oct.c_str(), &end, 10);
            if (oct.empty() || !end || *end || o < 0 || o > 9) {
                error = "bad octave in '" + tok + "'";
                return false;
            }
            // MIDI numbering, where C4 is 60 and A4 is 69, the 440 Hz reference. Bb3 gives (3 + 1)
            // * 12 + 10 = 58, and 440 * 2^(-11/12) is about 233 Hz.
            int midi = static_cast<int>((o + 1 + octaveShift) * 12 + semi);
            e.frequency = 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
        }
        out.push_back(e);
    }
    return true;
}

// Voices start together, so the longest one decides. With a step of 0.1, voices of 8 and 12 steps
// and a repeat of 2 give 1.2 * 2 = 2.4 seconds. A voice whose notes do not parse is skipped.
float ClipDefinition::Length() const {
    float longest = 0;
    for (auto& v : voices) {
        std::vector<NoteEvent> notes;
        std::string err;
        if (!ParseNotes(v.notes, v.octave, notes, err)) continue;
        float steps = 0;
        for (auto& n : notes) steps += n.steps;
        longest = std::max(longest, steps * step);
    }
    return longest * static_cast<float>(std::max(1, repeat));
}

namespace {
bool ReadWave(const std::string& name, Waveform& w) {
    if (name == "sine") w = Waveform::Sine;
    else if (name == "square") w = Waveform::Square;
    else if (name == "triangle") w = Waveform::Triangle;
    else if (name == "saw") w = Waveform::Saw;
    else if (name == "noise") w = Waveform::Noise;
    else return false;
    return true;
}

// Also gives the voice's length in steps, summed as Length() sums it.
bool ReadVoice(const nlohmann::json& j, VoiceDefinition& v, float& steps, std::string& error) {
    if (!j.is_object()) {
        error = "a voice is not an object";
        return false;
    }
    if (j.contains("wave") && (!j["wave"].is_string() || !ReadWave(j["wave"].get<std::string>(), v.wave))) {
        error = "unknown wave";
        return false;
    }
    if (!j.contains("notes") || !j["notes"].is_string()) {
        error = "a voice has no notes";
        return false;
    }
    v.notes = j["notes"].get<std::string>();
    // An absent key leaves the default in place and counts as success; a value of another type
    // fails.
    auto num = [&](const char* key, float& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) return false;
        out = j[key].get<float>();
        return true;
    };
    if (!num("volume", v.volume) || !num("slide", v.slide) || !num("duty", v.duty)) {
        error = "a voice has a value that is not a number";
        return false;
    }
    if (j.contains("octave")) {
        if (!j["octave"].is_number_integer()) {
            error = "octave is not a whole number";
            return false;
        }
        v.octave = j["octave"].get<int>();
    }
    std::vector<NoteEvent> notes;
    if (!ParseNotes(v.notes, v.octave, notes, error)) return false;
    // Blank text or bars alone parse without error but give no notes.
    if (notes.empty()) {
        error = "a voice has no notes";
        return false;
    }
    steps = 0;
    for (auto& n : notes) steps += n.steps;
    return true;
}
}  // namespace

std::optional<ClipDefinition> ClipDefinition::FromJson(const std::string& text, std::string& error) {
    nlohmann::json j;
    // With exceptions off, nlohmann's parser answers a discarded value for bad text, which the
    // overload below reports as not a JSON object.
    if (!JsonReader::TryParse(text, j)) j = nlohmann::json::parse(text, nullptr, false);
    return FromJson(j, error);
}

std::optional<ClipDefinition> ClipDefinition::FromJson(const nlohmann::json& j, std::string& error, float* length) {
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ClipDefinition d;
    auto num = [&](const char* key, float& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) return false;
        out = j[key].get<float>();
        return true;
    };
    float tempo = 0;
    if (!num("step", d.step) || !num("attack", d.attack) || !num("release", d.release) || !num("decay", d.decay) ||
        !num("volume", d.volume) || !num("tempo", tempo)) {
        error = "a value is not a number";
        return std::nullopt;
    }
    // A positive tempo overrides step: 120 beats a minute gives 30 / 120 = 0.25 seconds, half a
    // beat. Zero or below leaves step as it was.
    if (tempo > 0) d.step = 30.0f / tempo;
    if (j.contains("repeat")) {
        if (!j["repeat"].is_number_integer() || j["repeat"].get<int>() < 1 || j["repeat"].get<int>() > 64) {
            error = "repeat is not a whole number from 1 to 64";
            return std::nullopt;
        }
        d.repeat = j["repeat"].get<int>();
    }
    // Checked after the tempo, so a positive tempo below 3 fails here too, since it gives a step
    // above 10 seconds.
    if (!(d.step > 0) || d.step > 10) {
        error = "step must be above 0 and at most 10 seconds";
        return std::nullopt;
    }
    float longest = 0;
    if (j.contains("voices")) {
        if (!j["voices"].is_array() || j["voices"].empty()) {
            error = "voices is not a list of voices";
            return std::nullopt;
        }
        for (auto& vj : j["voices"]) {
            VoiceDefinition v;
            float steps = 0;
            if (!ReadVoice(vj, v, steps, error)) return std::nullopt;
            d.voices.push_back(v);
            longest = std::max(longest, steps * d.step);
        }
    } else {
        // One voice written at the top: its volume is the voice's, not the clip's too.
        VoiceDefinition v;
        float steps = 0;
        if (!ReadVoice(j, v, steps, error)) return std::nullopt;
        d.voices.push_back(v);
        d.volume = 1;
        longest = std::max(longest, steps * d.step);
    }
    // Length() of the definition, from the notes read above.
    const float seconds = longest * static_cast<float>(std::max(1, d.repeat));
    // Written before the limit test, so a clip refused as too long still reports its length; the
    // earlier failures leave it untouched.
    if (length) *length = seconds;
    if (seconds > 120) {
        error = "longer than 120 seconds";
        return std::nullopt;
    }
    return d;
}

}  // namespace engine
