/*
 * Gives the analytics trackers one common interface whose operations have harmless defaults, so a
 * tracker overrides only what its SDK supports.
 */
#pragma once
#include <any>
#include <map>
#include <string>

#include "game/framework/ADAnalyticsType.h"

// An analytics tracker; every operation does nothing unless a tracker overrides it.
class ZendriksTrackerTemplate {
public:
    // Virtual, so that a tracker can be deleted through a pointer to this base.
    virtual ~ZendriksTrackerTemplate() = default;
    virtual void Init() {}
    // The one default that returns a value; ZendriksTrackerTD gives the same text while it has no
    // configuration.
    virtual std::string GetChannelID() { return "nabrio8"; }
    virtual void RecordUser() {}
    virtual void RecordServer(const std::string& serverName) { (void)serverName; }
    virtual void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
        (void)adType;
        (void)isSuccess;
    }
    virtual void OnRecordEvent(const std::string& EventName) { (void)EventName; }
    virtual void SubscribeImpressionFromAdInfo(const std::map<std::string, std::any>& adInfo) { (void)adInfo; }
};
