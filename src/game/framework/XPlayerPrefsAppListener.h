#pragma once
#include "game/framework/SingletonMono.h"

// Saves the key-value store when the application quits, or loses focus while paused.
class XPlayerPrefsAppListener : public SingletonMono<XPlayerPrefsAppListener> {
public:
    bool isPause = false;
    bool isFocus = false;

    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool state) override;
    void OnApplicationFocus(bool state) override;

    void Init();
    void NormalSave();
    void HookListener() {}
};
