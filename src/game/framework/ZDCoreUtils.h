#pragma once
#include <string>

#include "engine/core/JsonUtility.h"

// Static calls into the publisher's utility plug-in on the Android side, and the reader of the
// game configuration "GameConf.json". Queries never fail (empty text, "unknown" or false);
// commands, sharing and quitting throw platform::JavaException to their caller.
class ZDCoreUtils {
public:
    // The record of "GameConf.json".
    struct GameConf {
        bool ShowNabrioAd = true;
        bool ShowExternalLinks = true;
        bool ShowContact = true;
        bool EnableFcm = false;
        bool IsCn = true;
    };

    static std::string ReadTextFileFromAssets(const std::string& fileName);
    static std::string GetDeviceCRC();
    static std::string GetAppName();
    static std::string GetAppVersion();
    static bool IsDebugVersion();
    static std::string EncodeBase64(const std::string& value);
    static std::string DecodeBase64(const std::string& value);
    static void BroadcastCommand(int code, const std::string& command);
    static void SocialShare(const std::string& title, const std::string& desc, const std::string& url,
                            const std::string& imagePath);
    static void ShowAlertDialog(const std::string& title, const std::string& desc);
    static void ExecApplicationQuit();
    static bool JoinQQGroup();
    static void UnlockAchievement(const std::string& achievementId);
    static void ShowAchievement();

    // Read anew on every call; defaults when the file is missing, empty, not a JSON object or
    // unreadable.
    static GameConf GetGameConf();
    // The MD5 digest of the UTF-8 bytes of `msg`, as 32 lower-case hexadecimal digits.
    static std::string GetMD5Hash(const std::string& msg);
    static bool isChineseUser();

    // The message of the share dialog.
    static std::string ShareMessage(const std::string& title, const std::string& desc, const std::string& url);
};

JSON_RECORD(ZDCoreUtils::GameConf, ShowNabrioAd, ShowExternalLinks, ShowContact, EnableFcm, IsCn)
