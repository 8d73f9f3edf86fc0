#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace aak {

// The server's answer to a login, with the token that was sent.
class LoginResponseData {
public:
    std::string token;
    bool isok = false;
    int32_t accountType = 0;
    int32_t age = 0;
    int32_t restrictType = 0;
    int32_t remainTime = 0;
    int64_t srvTime = 0;  // server time, Unix seconds ("saveTimeStamp")

    LoginResponseData() = default;
    LoginResponseData(std::string token, bool isok, int32_t accountType, int32_t age, int32_t restrictType)
        : token(std::move(token)), isok(isok), accountType(accountType), age(age), restrictType(restrictType) {}

    const std::string& getToken() const { return token; }
    void setToken(const std::string& value) { token = value; }
    bool isIsok() const { return isok; }
    int32_t getAccountType() const { return accountType; }
    int32_t getAge() const { return age; }
    int32_t getRestrictType() const { return restrictType; }
    int32_t getRemainTime() const { return remainTime; }
    int64_t getSrvTime() const { return srvTime; }

    // Members at their defaults when absent; the answer's own "token" is not read. None (and
    // a log line) when the text's top level is not an object or a number does not fit.
    static std::optional<LoginResponseData> fromJson(const std::string& text);
};

}  // namespace aak
