#pragma once

namespace platform {

// Names shared by the game and its Android plug-ins: the Java classes the game calls and the
// object that receives the advertising plug-in's messages.
struct AndroidNames {
    static constexpr const char* kPlayerClass = "com.quibblepot.engine.GamePlayer";
    static constexpr const char* kUtilsClass = "com.zendriks.sdk.ZDCoreUtils";
    static constexpr const char* kAdBridgeClass = "com.zendriks.zdadsdk.ZDADSDKBridge";
    static constexpr const char* kRateClass = "com.zendriks.apprate.AppRate";
    static constexpr const char* kRegionClass = "com.aak.regionplugin.AAKRegionDetection";
    static constexpr const char* kAdReceiverObject = "ZDADSDK";
};

}  // namespace platform
