/*
 * Reads a login answer from JSON. A std::exception from the parse or from a member becomes one log
 * line and an empty optional, so a half-read answer does not reach the caller.
 */
#include <exception>

#include "engine/core/Log.h"
#include "game/kit/entity/LoginResponseData.h"
#include "game/kit/json/JSONObject.h"

namespace aak {

namespace {
void LogUnreadable(const char* what, const std::exception& e) {
    // The reason names keys and kinds only, never the answer's values.
    engine::Log::Exception(std::string(what) + ": cannot read the answer: " + e.what());
}
}  // namespace

std::optional<LoginResponseData> LoginResponseData::fromJson(const std::string& text) {
    try {
        JSONObject o(text);
        LoginResponseData r;
        r.isok = o.optBoolean("isok", false);
        r.accountType = o.optInt("accountType");
        r.age = o.optInt("age");
        r.restrictType = o.optInt("restrictType");
        r.remainTime = o.optInt("remainTime");
        // Read as 64 bits because Unix seconds pass the int32_t limit in 2038.
        r.srvTime = o.optLong("saveTimeStamp");
        return r;
    } catch (const std::exception& e) {
        LogUnreadable("LoginResponseData", e);
        return std::nullopt;
    }
}

}  // namespace aak
