#pragma once

// Developer hooks. DebugKeys is called every frame in development builds by the board, the
// stage selection and the story player; it does nothing yet.
class DebugScript {
public:
    static inline float pauseScale = 1.0f;

    static void DebugKeys();
    static void ResetForTests() { pauseScale = 1.0f; }
};
