/*
 * Keeps one listener list per bus key, a number made from layer and event, and walks that list
 * when the event is sent. Removal during a walk only marks the node, and the outermost walk sweeps
 * marked nodes as it ends, so a listener may subscribe, unsubscribe or send again while it is
 * being called. No lock is held anywhere.
 */
#include "game/framework/GameEventMgr.h"

#include <vector>

#include "engine/core/Log.h"

GameEventMgr::GameEventMgr() { mAllListenerMap.reserve(50); }

void GameEventMgr::WarnOutOfRange(const std::string& name) {
    engine::Log::Warning("键值超出TEventLayer的极限范围:" + name);
}

void GameEventMgr::WarnRepeated(const std::string& name) { engine::Log::Warning("Already Register Same Event:" + name); }

bool GameEventMgr::ListenerWrap::Add(const OnEvent& listener) {
    if (!mEventList) mEventList = std::make_unique<std::list<Node>>();
    // Marked nodes do not count as duplicates, so a listener that removes itself during a walk can
    // be added again at once, at the tail.
    for (auto& n : *mEventList)
        if (!n.removed && n.listener == listener) return false;
    mEventList->push_back(Node{listener});
    return true;
}

void GameEventMgr::ListenerWrap::Remove(const OnEvent& listener) {
    if (!mEventList) return;
    for (auto it = mEventList->begin(); it != mEventList->end(); ++it) {
        if (it->removed || !(it->listener == listener)) continue;
        // During a walk the node stays, marked, so the walk never reaches freed memory.
        if (firing_ > 0) it->removed = true;
        else mEventList->erase(it);
        return;
    }
}

bool GameEventMgr::ListenerWrap::Fire(int key, const EventParams& param) {
    if (!mEventList) return false;
    // Counts nested walks. The destructor also runs when a listener throws, and the sweep waits
    // for depth 0, since an inner one could free the node an outer iterator stands on.
    struct Depth {
        ListenerWrap& w;
        explicit Depth(ListenerWrap& wrap) : w(wrap) { ++w.firing_; }
        ~Depth() {
            if (--w.firing_ == 0) w.Compact();
        }
    } depth(*this);
    // std::list iterators stay valid while nodes are appended, and none is erased mid-walk.
    for (auto it = mEventList->begin(); it != mEventList->end(); ++it) {
        if (it->removed) continue;
        OnEvent listener = it->listener;  // the call may add listeners; keep our own copy
        listener(key, param);
    }
    return true;
}

void GameEventMgr::ListenerWrap::Compact() {
    if (mEventList) mEventList->remove_if([](const Node& n) { return n.removed; });
}

size_t GameEventMgr::ListenerWrap::Count() const {
    if (!mEventList) return 0;
    size_t n = 0;
    for (auto& node : *mEventList)
        if (!node.removed) ++n;
    return n;
}

void GameEventMgr::CleanUp(TEventLayer::LayerEnum layer) {
    // Widened before multiplying so that the range bounds cannot overflow int.
    const long long low = static_cast<long long>(layer) * TEventLayer::maxEventCount;
    const long long high = low + TEventLayer::maxEventCount;
    // Keys are gathered first because erasing an entry inside the range loop would invalidate the
    // loop's own iterator.
    std::vector<int> keys;
    for (auto& [k, w] : mAllListenerMap)
        if (k >= low && k <= high) keys.push_back(k);
    for (int k : keys) mAllListenerMap.erase(k);
}

void GameEventMgr::CleanUpAll() {
    mAllListenerMap = {};
    mAllListenerMap.reserve(50);
}

size_t GameEventMgr::ListenerCount(int busKey) const {
    auto it = mAllListenerMap.find(busKey);
    return it == mAllListenerMap.end() || !it->second ? 0 : it->second->Count();
}
