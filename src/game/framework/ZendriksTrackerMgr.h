#pragma once
#include <memory>
#include <string>

#include "game/framework/AddonBroadcast.h"
#include "game/framework/SingletonMono.h"

// Owns the fan-out to the two analytics trackers.
class ZendriksTrackerMgr : public SingletonMono<ZendriksTrackerMgr> {
public:
    bool isInit = false;

    void Init();
    // Made on first use with the first tracker, then the second.
    AddonBroadcast* GetPlugin();
    std::string GetChannelID() { return GetPlugin()->GetChannelID(); }

private:
    std::unique_ptr<AddonBroadcast> m_AddonBroadcast;
};
