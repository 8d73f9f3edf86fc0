#pragma once

// The five layers of the event bus; each holds a range of maxEventCount keys.
struct TEventLayer {
    enum LayerEnum { KERNEL_EVT = 0, UI_EVT = 1, AUDIO_EVT = 2, GAMEPLAY_EVT = 3, ZENDRIKS_INTERNAL = 4 };
    static constexpr int maxEventCount = 65536;
};
