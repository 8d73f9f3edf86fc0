#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace aak {

// The kit's display texts and switches. One instance, made at first use.
class CommonConfig {
public:
    static CommonConfig& getInstance();

    std::string mentionMessage =
        "根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》。";
    std::string unidentifyMessage =
        "您当前为未实名账号。根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》），需要登记实名信息后才可进行游戏。";
    std::string strictLoginMessage =
        "您当前为未成年账号。未成年人用户仅可周五、周六、周日和法定节假日每日20时至21时体验游戏，其他时间段禁用，请合理安排游戏时间，做适当身体活动。";
    std::string denyLoginMessage = "您处于禁用时间段登陆，系统将强制下线休息，请合理安排游戏时间，注意休息。";
    std::string strictRemainMessage = "您当前为未成年账号，距离健康保护时间还剩余#分钟#，请注意适当休息。";
    std::string strictLimitMessage = "您已处于禁用时间段，系统将强制下线休息，请合理安排游戏时间，注意休息。";
    std::string mentionTitle = "温馨提示";
    std::string mentionTitle2 = "健康游戏提示";

    bool enablePopupTips = false;
    // Developer switch: every login reply is replaced by a simulated minor's.
    bool useSimulateLoginData = false;
    int32_t simulateLoginAge = 11;
    int32_t simulateLoginRestrictType = 2;

    // The application identifier sent with every server request.
    static inline std::string bundleId = "com.abc.def";

    const std::string& getMentionMessage() const { return mentionMessage; }
    const std::string& getUnidentifyMessage() const { return unidentifyMessage; }
    const std::string& getStrictLoginMessage() const { return strictLoginMessage; }
    const std::string& getDenyLoginMessage() const { return denyLoginMessage; }
    const std::string& getStrictRemainMessage() const { return strictRemainMessage; }
    const std::string& getStrictLimitMessage() const { return strictLimitMessage; }
    const std::string& getMentionTitle() const { return mentionTitle; }
    const std::string& getMentionTitle2() const { return mentionTitle2; }

    // Replaces each text whose field name is a key of `maps`; a missing map changes nothing.
    void updateFromMaps(const std::map<std::string, std::string>* maps);

    // Back to the defaults (tests).
    static void ResetForTests();

private:
    class SingletonHolder {
    public:
        static inline std::unique_ptr<CommonConfig> INSTANCE;
    };
};

}  // namespace aak
