#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/kit/json/JSONObject.h"

namespace aak {

// One account the kit remembers.
class UserData {
public:
    std::string token;       // 32 characters when valid
    int32_t accountType = 0;
    int32_t age = 0;
    int32_t onlineTime = 0;
    int32_t payMonthNum = 0;
    int64_t saveTimeStamp = 0;  // Unix milliseconds of the last save
    int32_t lastLoginDay = 0;   // month * 100 + day of the week

    UserData() = default;
    explicit UserData(std::string token) : token(std::move(token)) {}

    const std::string& getUserToken() const { return token; }
    void setUserToken(const std::string& value) { token = value; }
    int32_t getAccountType() const { return accountType; }
    void setAccountType(int32_t value) { accountType = value; }
    int32_t getAge() const { return age; }
    void setAge(int32_t value) { age = value; }
    int32_t getOnlineTime() const { return onlineTime; }
    void setOnlineTime(int32_t value) { onlineTime = value; }
    int32_t getPayMonthNum() const { return payMonthNum; }
    void setPayMonthNum(int32_t value) { payMonthNum = value; }
    int64_t getSaveTimeStamp() const { return saveTimeStamp; }
    void setSaveTimeStamp(int64_t value) { saveTimeStamp = value; }
    int32_t getLastLoginDay() const { return lastLoginDay; }
    void setLastLoginDay(int32_t value) { lastLoginDay = value; }

    void updateOnlineTime(int32_t time) { onlineTime += time; }
    void updatePayMonthNum(int32_t num) { payMonthNum += num; }
    void updateTimestamp();

    // The record as the kit stores it: "token", "accountType", "onlineTime", "payMonthNum",
    // "saveTimeStamp", "lastLoginDay", "age"; none (and a log line) on an error.
    std::optional<JSONObject> toJsonString() const;
    // Reads a stored record; an absent "token" reads as "" (with a log line), absent numbers
    // as 0. None (and a log line) on any error.
    static std::optional<UserData> getUserFromJson(const std::string& text);
};

}  // namespace aak
