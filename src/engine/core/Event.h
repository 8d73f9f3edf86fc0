#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A list of callbacks. Adding or removing during Invoke is safe: removed ones are skipped,
// added ones run from the next Invoke on.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback cb) {
        int id = ++lastId_;
        entries_.push_back({id, std::make_shared<Slot>(Slot{true, std::move(cb)})});
        return id;
    }
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                it->slot->alive = false;
                entries_.erase(it);
                return;
            }
        }
    }
    void Clear() {
        for (auto& e : entries_) e.slot->alive = false;
        entries_.clear();
    }
    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e.slot->alive && e.slot->callback) e.slot->callback(args...);
        }
    }
    size_t Count() const { return entries_.size(); }

private:
    struct Slot {
        bool alive;
        Callback callback;
    };
    struct Entry {
        int id;
        std::shared_ptr<Slot> slot;  // kept alive by a running Invoke's snapshot
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace engine
