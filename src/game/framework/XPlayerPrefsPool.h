#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/framework/CaseFolding.h"

// A map from text to a record of the key-value store, whose keys compare ignoring letter
// case (Unicode's simple case folding). Entries are enumerated in the order they were added; a new entry takes the
// place of the entry removed last, as the store's original dictionaries did, so the file lists
// its members in the same order.
template <typename R>
class XPlayerPrefsPool {
public:
    static bool SameKey(std::string_view a, std::string_view b) { return CaseFolding::EqualsIgnoreCase(a, b); }

    R* Find(std::string_view key) {
        for (auto& slot : slots_)
            if (slot && SameKey(slot->first, key)) return &slot->second;
        return nullptr;
    }
    const R* Find(std::string_view key) const { return const_cast<XPlayerPrefsPool*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Adds an entry under `key`; the key must not be in the pool yet.
    void Add(const std::string& key, R record) {
        if (!free_.empty()) {
            size_t i = free_.back();
            free_.pop_back();
            slots_[i].emplace(key, std::move(record));
        } else {
            slots_.emplace_back(std::in_place, key, std::move(record));
        }
    }
    bool Remove(std::string_view key) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i] && SameKey(slots_[i]->first, key)) {
                slots_[i].reset();
                free_.push_back(i);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        slots_.clear();
        free_.clear();
    }
    size_t Count() const { return slots_.size() - free_.size(); }

    // Calls f(key, record) for every entry in enumeration order.
    template <typename F>
    void ForEach(F&& f) const {
        for (auto& slot : slots_)
            if (slot) f(slot->first, slot->second);
    }

private:
    std::vector<std::optional<std::pair<std::string, R>>> slots_;
    std::vector<size_t> free_;
};
