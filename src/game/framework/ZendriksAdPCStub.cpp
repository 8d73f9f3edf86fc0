/*
 * Stands in for real ads: showing one calls the success callback, if there is one, before
 * returning, and the failure callback is never used.
 */
#include "game/framework/ZendriksAdPCStub.h"

#include "engine/core/Log.h"

void ZendriksAdPCStub::Init() { engine::Log::Warning("[ZendriksAdPCStub::Init] Init ZendriksAdPCStub"); }

void ZendriksAdPCStub::ShowRewardAd(Callback success, Callback) {
    if (success) success();
}

void ZendriksAdPCStub::ShowInterstitial(Callback success, Callback) {
    if (success) success();
}
