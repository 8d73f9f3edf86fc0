#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend;

// The sound output in use: the null backend until the application installs another. Each
// frame the backend is told the frame's real time (at the drawing step).
class AudioSystem {
public:
    static AudioBackend& backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The null backend, when it is the one in use.
    static NullAudioBackend* null();
    // Output off while the application is in the background.
    static void SetOutputPaused(bool paused);
    // A fresh null backend (also done by every engine reset).
    static void ResetForTests();
};

}  // namespace engine
