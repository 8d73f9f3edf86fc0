#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/OnEvent.h"
#include "game/framework/SingletonMono.h"

// Turns the engine's pause and focus reports into the bus events APP_ISBACKGROUND and
// APP_ISFOCUS (kernel layer), and runs the callbacks bound to it by name when the application
// goes to the background or comes back.
class ZDAppState : public SingletonMono<ZDAppState> {
public:
    using Callback = std::function<void()>;
    // Callbacks by name, in the order their names were first bound.
    using CallbackMap = std::vector<std::pair<std::string, Callback>>;

    bool isPause = false;
    bool isFocus = false;
    CallbackMap OnGameInBackgroudEvents;
    CallbackMap OnGameIsFocusedEvents;

    void Initialize() {}
    void BindEvent_OnGameInBackgroud(Callback action, const std::string& eventName);
    void BindEvent_OnGameIsFocused(Callback action, const std::string& eventName);
    void UnBindEvent(const std::string& eventName);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool state) override;
    void OnApplicationFocus(bool state) override;

private:
    void OnBackground(int key, const EventParams& param);
    void OnFocused(int key, const EventParams& param);
    static void Run(const CallbackMap& callbacks);
};
