/*
 * Fans tracker calls out to the registered add-ons through one template loop that skips null
 * entries, so with an empty list a broadcast does nothing. The channel id is the exception: a
 * broadcast cannot return one answer per add-on, so the first add-on speaks for all.
 */
#include "game/framework/AddonBroadcast.h"

template <typename F>
void AddonBroadcast::ForEach(F&& f) {
    for (auto& a : addons)
        if (a) f(*a);
}

void AddonBroadcast::Init() {
    ForEach([](ZendriksTrackerTemplate& t) { t.Init(); });
}

// A null first entry also gives the fixed id; later add-ons are not asked.
std::string AddonBroadcast::GetChannelID() { return addons.empty() || !addons.front() ? "nabrio8" : addons.front()->GetChannelID(); }

void AddonBroadcast::RecordUser() {
    ForEach([](ZendriksTrackerTemplate& t) { t.RecordUser(); });
}

void AddonBroadcast::RecordServer(const std::string& serverName) {
    ForEach([&](ZendriksTrackerTemplate& t) { t.RecordServer(serverName); });
}

void AddonBroadcast::OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
    ForEach([&](ZendriksTrackerTemplate& t) { t.OnRecordAdEvent(adType, isSuccess); });
}

void AddonBroadcast::OnRecordEvent(const std::string& EventName) {
    ForEach([&](ZendriksTrackerTemplate& t) { t.OnRecordEvent(EventName); });
}

void AddonBroadcast::SubscribeImpressionFromAdInfo(const std::map<std::string, std::any>& adInfo) {
    ForEach([&](ZendriksTrackerTemplate& t) { t.SubscribeImpressionFromAdInfo(adInfo); });
}
