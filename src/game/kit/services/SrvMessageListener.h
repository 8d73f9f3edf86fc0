/*
 * Adapts a function to the message listener interface, so a caller can pass a lambda instead of
 * deriving a class; without a function, updates are dropped.
 */
#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/kit/services/ISrvMessageListener.h"

namespace aak {

class SrvMessageListener : public ISrvMessageListener {
public:
    using Update = std::function<void(const std::map<std::string, std::string>&)>;

    explicit SrvMessageListener(Update onUpdate = nullptr) : onUpdate_(std::move(onUpdate)) {}

    void onUpdate(const std::map<std::string, std::string>& messages) override {
        if (onUpdate_) onUpdate_(messages);
    }

private:
    Update onUpdate_;
};

}  // namespace aak
