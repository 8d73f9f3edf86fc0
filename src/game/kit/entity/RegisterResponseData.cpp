#include <exception>

#include "engine/core/Log.h"
#include "game/kit/entity/RegisterResponseData.h"
#include "game/kit/json/JSONObject.h"

namespace aak {

namespace {
// A text member: a JSON text as it is, any other kind in its text form; none when absent.
std::optional<std::string> OptionalText(const JSONObject& o, const char* key) {
    if (o.opt(key).isPlaceholder()) return std::nullopt;
    return o.optString(key);
}

void LogUnreadable(const char* what, const std::exception& e) {
    // The reason names keys and kinds only, never the answer's values.
    engine::Log::Exception(std::string(what) + ": cannot read the answer: " + e.what());
}
}  // namespace

RegisterResponseData RegisterResponseData::createErrorData(const std::string& msg) {
    RegisterResponseData r;
    r.isok = false;
    r.msg = msg;
    return r;
}

std::optional<RegisterResponseData> RegisterResponseData::fromJson(const std::string& text) {
    try {
        JSONObject o(text);
        RegisterResponseData r;
        r.isok = o.optBoolean("isok", false);
        r.accountType = o.optInt("accountType");
        r.token = OptionalText(o, "token");
        r.age = o.optInt("age");
        r.msg = OptionalText(o, "msg");
        r.restrictType = o.optInt("restrictType");
        r.remainTime = o.optInt("remainTime");
        r.srvTime = o.optLong("saveTimeStamp");
        return r;
    } catch (const std::exception& e) {
        LogUnreadable("RegisterResponseData", e);
        return std::nullopt;
    }
}

}  // namespace aak
