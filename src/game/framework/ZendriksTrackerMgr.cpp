/*
 * Builds the two trackers on first need and starts them once. GetPlugin does not depend on Init,
 * so a channel query may come first; it then meets trackers this class has not started.
 */
#include "game/framework/ZendriksTrackerMgr.h"

#include "engine/core/GameObject.h"
#include "game/framework/ZendriksTrackerSecond.h"
#include "game/framework/ZendriksTrackerTD.h"

void ZendriksTrackerMgr::Init() {
    if (isInit) return;
    isInit = true;
    gameObject()->name = "ZendriksTrackerMgr";
    GetPlugin()->Init();
}

AddonBroadcast* ZendriksTrackerMgr::GetPlugin() {
    if (!m_AddonBroadcast) {
        m_AddonBroadcast = std::make_unique<AddonBroadcast>();
        m_AddonBroadcast->RegisterAddon<ZendriksTrackerTD>();
        m_AddonBroadcast->RegisterAddon<ZendriksTrackerSecond>();
    }
    return m_AddonBroadcast.get();
}
