#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace aak {

// The server's answer to a registration.
class RegisterResponseData {
public:
    bool isok = false;
    int32_t accountType = 0;
    std::optional<std::string> token;
    int32_t age = 0;
    std::optional<std::string> msg;  // a message for the player
    int32_t restrictType = 0;
    int32_t remainTime = 0;
    int64_t srvTime = 0;

    bool isIsok() const { return isok; }
    int32_t getAccountType() const { return accountType; }
    const std::optional<std::string>& getToken() const { return token; }
    int32_t getAge() const { return age; }
    const std::optional<std::string>& getMsg() const { return msg; }
    int32_t getRestrictType() const { return restrictType; }
    int32_t getRemainTime() const { return remainTime; }
    int64_t getSrvTime() const { return srvTime; }

    // A refusal that carries only a message.
    static RegisterResponseData createErrorData(const std::string& msg);
    // As LoginResponseData::fromJson; the token is the answer's.
    static std::optional<RegisterResponseData> fromJson(const std::string& text);
};

}  // namespace aak
