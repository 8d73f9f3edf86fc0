#pragma once
#include <memory>
#include <typeinfo>
#include <vector>

#include "game/framework/ZendriksTrackerTemplate.h"

// A tracker that forwards every call to the trackers registered with it, in registration order.
class AddonBroadcast : public ZendriksTrackerTemplate {
public:
    std::vector<std::unique_ptr<ZendriksTrackerTemplate>> addons;

    // Adds a new T unless a tracker of exactly that type is registered already.
    template <typename T>
    void RegisterAddon() {
        for (auto& a : addons)
            if (a && IsA<T>(*a)) return;
        addons.push_back(std::make_unique<T>());
    }
    template <typename T>
    T* Find() const {
        for (auto& a : addons)
            if (a && IsA<T>(*a)) return static_cast<T*>(a.get());
        return nullptr;
    }

    void Init() override;
    std::string GetChannelID() override;
    void RecordUser() override;
    void RecordServer(const std::string& serverName) override;
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override;
    void OnRecordEvent(const std::string& EventName) override;
    void SubscribeImpressionFromAdInfo(const std::map<std::string, std::any>& adInfo) override;

private:
    // Exact type of an add-on (a reference, so the check itself calls nothing).
    template <typename T, typename B>
    static bool IsA(const B& addon) {
        return typeid(addon) == typeid(T);
    }

    template <typename F>
    void ForEach(F&& f);
};
