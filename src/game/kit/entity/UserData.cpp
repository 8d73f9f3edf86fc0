/*
 * Turns an account record into the kit's JSON object and back, and stamps the day of a login.
 * Writing and reading use the same seven keys, so a key renamed in one must be renamed in the
 * other, or its field reads back as a default.
 */
#include "game/kit/entity/UserData.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/kit/utils/TimeUtil.h"

namespace aak {

void UserData::updateTimestamp() { lastLoginDay = TimeUtil::today(); }

std::optional<JSONObject> UserData::toJsonString() const {
    try {
        JSONObject o;
        o.put("token", token)
            .put("accountType", accountType)
            .put("onlineTime", onlineTime)
            .put("payMonthNum", payMonthNum)
            .put("saveTimeStamp", saveTimeStamp)
            .put("lastLoginDay", lastLoginDay)
            .put("age", age);
        return o;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("UserData: cannot write the account record: ") + e.what());
        return std::nullopt;
    }
}

std::optional<UserData> UserData::getUserFromJson(const std::string& text) {
    try {
        // Empty text gives an empty object here, so the result is a record with default numbers; a
        // top level such as [1] raises JSONException, which the handler below turns into none.
        JSONObject o(text);
        UserData user;
        user.token = o.getString("token");
        user.accountType = o.optInt("accountType");
        user.onlineTime = o.optInt("onlineTime");
        user.payMonthNum = o.optInt("payMonthNum");
        user.saveTimeStamp = o.optLong("saveTimeStamp");
        user.lastLoginDay = o.optInt("lastLoginDay");
        user.age = o.optInt("age");
        return user;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("UserData: cannot read the account record: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace aak
