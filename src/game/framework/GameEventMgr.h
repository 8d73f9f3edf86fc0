#pragma once
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "game/framework/OnEvent.h"
#include "game/framework/Singleton.h"
#include "game/framework/TEventLayer.h"

// The framework's publish and subscribe bus. Listeners subscribe to an event of an enumeration
// on a layer; Send calls every listener of that event and layer at once, in subscription order.
class GameEventMgr : public Singleton<GameEventMgr> {
public:
    // One event's listeners, in subscription order.
    class ListenerWrap {
    public:
        bool Add(const OnEvent& listener);
        void Remove(const OnEvent& listener);
        // Calls every listener from head to tail. A listener removed during the walk, by itself
        // or by an earlier one, is not called afterwards; one added during the walk is called in
        // the same walk. Gives false only when no listener was ever added.
        bool Fire(int key, const EventParams& param);
        size_t Count() const;

    private:
        struct Node {
            OnEvent listener;
            bool removed = false;
        };
        void Compact();
        std::unique_ptr<std::list<Node>> mEventList;
        int firing_ = 0;
    };

    template <typename T>
    bool Subscribe(T key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
        int value = static_cast<int>(key);
        if (value > TEventLayer::maxEventCount) {
            WarnOutOfRange(EventName(key));
            return false;
        }
        auto& wrap = mAllListenerMap[BusKey(value, layer)];
        if (!wrap) wrap = std::make_shared<ListenerWrap>();
        if (!wrap->Add(fun)) {
            WarnRepeated(EventName(key));
            return false;
        }
        return true;
    }

    template <typename T>
    void Unsubscribe(T key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
        auto it = mAllListenerMap.find(BusKey(static_cast<int>(key), layer));
        if (it != mAllListenerMap.end() && it->second) it->second->Remove(fun);
    }

    template <typename T>
    bool Send(T key, TEventLayer::LayerEnum layer, const EventParams& param = {}) {
        int value = static_cast<int>(key);
        if (value > TEventLayer::maxEventCount) {
            WarnOutOfRange(EventName(key));
            return false;
        }
        int busKey = BusKey(value, layer);
        auto it = mAllListenerMap.find(busKey);
        if (it == mAllListenerMap.end() || !it->second) return false;
        std::shared_ptr<ListenerWrap> wrap = it->second;  // a clean-up during the walk keeps it alive
        wrap->Fire(busKey, param);
        return true;
    }

    // Forgets every key of `layer`'s range.
    void CleanUp(TEventLayer::LayerEnum layer);
    void CleanUpAll();
    void InitModule() {}

    static constexpr int BusKey(int value, TEventLayer::LayerEnum layer) {
        return static_cast<int>(layer) * TEventLayer::maxEventCount + value;
    }
    // Listeners subscribed under a bus key (tests).
    size_t ListenerCount(int busKey) const;
    bool HasWrap(int busKey) const { return mAllListenerMap.count(busKey) > 0; }

    // The event's name: the enumeration member's name where the enumeration has a ToString.
    template <typename T>
    static std::string EventName(T key) {
        if constexpr (requires { ToString(key); }) return std::string(ToString(key));
        else return std::to_string(static_cast<long long>(key));
    }

private:
    friend class SingletonCreator;
    GameEventMgr();
    static void WarnOutOfRange(const std::string& name);
    static void WarnRepeated(const std::string& name);

    std::unordered_map<int, std::shared_ptr<ListenerWrap>> mAllListenerMap;
};
