/*
 * Keeps two ordered lists of named callbacks and runs one of them when the application leaves or
 * regains the foreground. The pause report only stores a flag; the focus report combines both
 * flags and sends a bus event. That event comes back to the handlers subscribed in Awake, which
 * run the list.
 */
#include "game/framework/ZDAppState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/GameEventMgr.h"
#include "game/framework/TGlobalEvents.h"

namespace {

// Rebinding a name swaps its callback in place: names stay unique per list, and the order A, B
// survives binding A again.
void Put(ZDAppState::CallbackMap& map, ZDAppState::Callback action, const std::string& name) {
    for (auto& [n, cb] : map) {
        if (n == name) {
            cb = std::move(action);
            return;
        }
    }
    map.emplace_back(name, std::move(action));
}

void Erase(ZDAppState::CallbackMap& map, const std::string& name) {
    map.erase(std::remove_if(map.begin(), map.end(), [&](auto& e) { return e.first == name; }), map.end());
}

}  // namespace

void ZDAppState::BindEvent_OnGameInBackgroud(Callback action, const std::string& eventName) {
    Put(OnGameInBackgroudEvents, std::move(action), eventName);
}

void ZDAppState::BindEvent_OnGameIsFocused(Callback action, const std::string& eventName) {
    Put(OnGameIsFocusedEvents, std::move(action), eventName);
}

// One name can be bound in both lists, and both bindings go; an unknown name changes nothing.
void ZDAppState::UnBindEvent(const std::string& eventName) {
    Erase(OnGameInBackgroudEvents, eventName);
    Erase(OnGameIsFocusedEvents, eventName);
}

void ZDAppState::Awake() {
    auto bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent(this, &ZDAppState::OnBackground), TEventLayer::KERNEL_EVT);
    bus->Subscribe(TGlobalEvents::APP_ISFOCUS, OnEvent(this, &ZDAppState::OnFocused), TEventLayer::KERNEL_EVT);
}

void ZDAppState::OnDestroy() {
    SingletonMono<ZDAppState>::OnDestroy();
    auto bus = GameEventMgr::Instance();
    bus->Unsubscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent(this, &ZDAppState::OnBackground), TEventLayer::KERNEL_EVT);
    bus->Unsubscribe(TGlobalEvents::APP_ISFOCUS, OnEvent(this, &ZDAppState::OnFocused), TEventLayer::KERNEL_EVT);
    OnGameInBackgroudEvents.clear();
    OnGameIsFocusedEvents.clear();
}

void ZDAppState::OnApplicationPause(bool state) { isPause = state; }

// Pause(true) then Focus(false) sends APP_ISBACKGROUND; Focus(true) while isPause still holds
// sends APP_ISFOCUS. A focus change with isPause false sends nothing.
void ZDAppState::OnApplicationFocus(bool state) {
    isFocus = state;
    if (state && isPause) GameEventMgr::Instance()->Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::KERNEL_EVT);
    if (isPause && !isFocus) GameEventMgr::Instance()->Send(TGlobalEvents::APP_ISBACKGROUND, TEventLayer::KERNEL_EVT);
}

void ZDAppState::Run(const CallbackMap& callbacks) {
    // A callback may bind or unbind names; walk a copy.
    CallbackMap snapshot = callbacks;
    // A callback unbound during the walk still runs this time, and a newly bound one waits for the
    // next event.
    for (auto& [name, cb] : snapshot)
        if (cb) cb();
}

void ZDAppState::OnBackground(int, const EventParams&) {
    engine::Log::Info("[ZDAppState]应用切入到了后台");
    Run(OnGameInBackgroudEvents);
}

void ZDAppState::OnFocused(int, const EventParams&) {
    engine::Log::Info("[ZDAppState]应用回到了前台");
    Run(OnGameIsFocusedEvents);
}
