#pragma once
#include "game/framework/SingletonMono.h"

// The app-rating prompt of the publisher's rating plug-in.
class ZendriksAppRate : public SingletonMono<ZendriksAppRate> {
public:
    // Set when the prompt is not on an Android or iPhone device (editor, desktop players).
    static inline bool isPCEditor = false;

    // On Android, makes the rating object for the activity with a reminder interval of 1.
    static void Init();
    // On Android, asks the plug-in to show its rating dialog if its conditions are met.
    static void ShowRateApp();
    static void AppGoesToBackground(bool isInBackground);
    static void ResetForTests() { isPCEditor = false; }

    // Only when a component is placed in a scene.
    bool isPause = false;
    bool isFocus = false;
    void OnApplicationPause(bool state) override;
    void OnApplicationFocus(bool state) override;
};
