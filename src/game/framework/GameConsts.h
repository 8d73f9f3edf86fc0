#pragma once
#include <string>

// The application's constants and its outside addresses (settings, by platform).
class GameConsts {
public:
    static constexpr const char* APP_NAME = "Quibblepot";
    // The application identifier, fixed at first use.
    static const std::string& BUNDLE_ID();

    // Command codes of ZDCoreUtils::BroadcastCommand.
    static constexpr int OnLogin = 1000;
    static constexpr int OpenCadpa = 1001;
    static constexpr int OpenMoment = 1002;
    static constexpr int UnlockAchievement = 1003;
    static constexpr int ShowAchievement = 1004;

    // The privacy page: on Android the publisher's or the developer's (by the game
    // configuration's IsCn), on iPhone its own, elsewhere the publisher's home page.
    static std::string GAME_PP_URL();
    static std::string GAME_INFO_URL();
    static std::string GAME_REVIEW_URL();
};
