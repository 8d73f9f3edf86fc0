#pragma once

// A component that subscribes to the event bus as a group and unsubscribes the same way.
class IGameEventReceiver {
public:
    virtual ~IGameEventReceiver() = default;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;
};
