/*
 * Sends registration and login requests and turns their answers into records for the listeners. A
 * request map becomes JSON, then Base64, then one form post in processUrlPost, which suspends
 * until the response arrives and runs either the success or the failure step. The success step
 * decodes the answer, builds the record, hands display texts to the message listener and then
 * calls the request listener. The steps hold the listeners by shared pointer, so callers need not
 * keep them alive while a request is pending.
 */
#include "game/kit/services/HttpService.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/kit/CommonConfig.h"
#include "game/kit/entity/LoginResponseData.h"
#include "game/kit/entity/RegisterResponseData.h"
#include "game/kit/services/WWWExtensionMethods.h"
#include "game/kit/utils/KitText.h"

namespace aak {

using engine::Log;
using engine::Settings;

namespace {

// The whole setting must be a number above zero: "2.5" is used, while "3s", "0", "-1", "nan" and
// an empty text give the default. The negated comparison is what catches NaN.
double TimeoutSeconds() {
    auto text = Settings::Get().Find("aak.timeoutSeconds");
    if (!text) return HttpService::kDefaultTimeoutSeconds;
    char* end = nullptr;
    double v = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || *end != '\0' || !(v > 0)) return HttpService::kDefaultTimeoutSeconds;
    return v;
}

// Line feeds are removed everywhere, even inside the address; other white space goes only from the
// two ends. Text of nothing but white space becomes empty.
std::string Trimmed(std::string url) {
    std::erase(url, '\n');
    const char* space = " \t\r\n\v\f";
    size_t first = url.find_first_not_of(space);
    if (first == std::string::npos) return "";
    size_t last = url.find_last_not_of(space);
    return url.substr(first, last - first + 1);
}

// The address without white space or a closing "/" at its end, then the service path, so the
// path is exactly "/api/fcm/" whether or not the setting ends in "/".
std::string ServiceUrl() {
    std::string address = Trimmed(Settings::Get().Value("aak.serviceAddress", HttpService::kDefaultServiceAddress));
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + HttpService::kServicePath;
}

// The pattern must contain "{0}"; without it find returns npos and replace throws.
std::string WithCode(const char* pattern, long code) {
    std::string text = pattern;
    text.replace(text.find("{0}"), 3, std::to_string(code));
    return text;
}

// The answer text of a successful post, or none with the reason.
std::optional<std::string> DecodeAnswer(const HttpService::Outcome& outcome, std::string& reason) {
    auto it = outcome.find("result");
    if (it == outcome.end()) {
        reason = "the answer is missing";
        return std::nullopt;
    }
    auto bytes = KitText::Base64Decode(it->second);
    if (!bytes) {
        reason = "the answer is not Base64";
        return std::nullopt;
    }
    // Base64 can carry arbitrary bytes, so the text is tested here before the JSON readers get it.
    if (!KitText::IsValidUtf8(*bytes)) {
        reason = "the answer is not UTF-8";
        return std::nullopt;
    }
    return bytes;
}

void HandOnMessages(const std::string& answer, const std::shared_ptr<ISrvMessageListener>& listener) {
    if (!listener) return;
    auto messages = HttpService::getMessages(answer);
    // An answer without texts makes no call, so the listener never receives an empty map.
    if (!messages.empty()) listener->onUpdate(messages);
}

// Today at 20:58:00 local time, in Unix seconds.
int64_t SimulatedServerTime() {
    std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::Now());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 20;
    local.tm_min = 58;
    local.tm_sec = 0;
    // With -1, mktime works out daylight saving for 20:58 itself; the flag copied from the current
    // time could be wrong on a day when the clocks change.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

// Builds the failure step for either request listener type, since both have onFail. The detail
// with the HTTP code goes to the log, while the player gets the fixed kNetworkError text.
template <typename Listener>
HttpService::OutcomeStep FailureStep(std::shared_ptr<Listener> listener) {
    return [listener](const HttpService::Outcome& outcome) {
        if (auto it = outcome.find("result"); it != outcome.end()) Log::Error("[Register Error] " + it->second);
        if (listener) listener->onFail(HttpService::kNetworkError);
    };
}

}  // namespace

std::string HttpService::REGISTER_URL() { return ServiceUrl(); }
std::string HttpService::LOGIN_URL() { return ServiceUrl(); }

void HttpService::postHttpRegister(const std::string& cardNo, const std::string& realName, const std::string& bundleId,
                                   std::shared_ptr<ISrvRegisterListener> requestListener,
                                   std::shared_ptr<ISrvMessageListener> messageListener) {
    RequestMap request{{"state", "register"}, {"cardNo", cardNo}, {"realName", realName}, {"bundleId", bundleId}};
    // Runs after postHttpRegister has returned, so the listeners are captured by value. An answer
    // that cannot be decoded or gives no record ends in onFail, and its display texts are not
    // handed on.
    auto onSuccess = [requestListener, messageListener](const Outcome& outcome) {
        std::string reason;
        auto answer = DecodeAnswer(outcome, reason);
        std::optional<RegisterResponseData> record;
        if (answer) record = RegisterResponseData::fromJson(*answer);
        if (!record) {
            Log::Error("HttpService: registration answer unusable: " + (answer ? "no record was made" : reason));
            if (requestListener) requestListener->onFail(kServerDataError);
            return;
        }
        // Texts go out before the response, so code reacting to onResponse can already use them.
        HandOnMessages(*answer, messageListener);
        if (requestListener) requestListener->onResponse(*record);
    };
    sendJsonRequest(request, REGISTER_URL(), onSuccess, FailureStep(requestListener));
}

void HttpService::postHttpLogin(const std::string& token, const std::string& bundleId,
                                std::shared_ptr<ISrvLoginListener> requestListener,
                                std::shared_ptr<ISrvMessageListener> messageListener) {
    RequestMap request{{"state", "login"}, {"token", token}, {"bundleId", bundleId}};
    auto onSuccess = [token, requestListener, messageListener](const Outcome& outcome) {
        std::string reason;
        auto answer = DecodeAnswer(outcome, reason);
        std::optional<LoginResponseData> record;
        if (answer) record = LoginResponseData::fromJson(*answer);
        if (!record) {
            Log::Error("HttpService: login answer unusable: " + (answer ? "no record was made" : reason));
            if (requestListener) requestListener->onFail(kServerDataError);
            return;
        }
        // The record carries the token the request was made with, set before the listener sees it.
        record->setToken(token);
        const CommonConfig& config = CommonConfig::getInstance();
        // Simulation replaces only these four fields, and only after a real answer gave a record:
        // a failed request still fails. The display texts below also come from the real answer.
        if (config.useSimulateLoginData) {
            record->isok = true;
            record->age = config.simulateLoginAge;
            record->restrictType = config.simulateLoginRestrictType;
            record->srvTime = SimulatedServerTime();
        }
        HandOnMessages(*answer, messageListener);
        if (requestListener) requestListener->onResponse(*record);
    };
    sendJsonRequest(request, LOGIN_URL(), onSuccess, FailureStep(requestListener));
}

void HttpService::sendJsonRequest(const RequestMap& requestInfo, const std::string& url, OutcomeStep onSuccess, OutcomeStep onFail) {
    std::string json = JSONObject(requestInfo).toString();
    processUrlPost(url, KitText::Base64Encode(json), std::move(onSuccess), std::move(onFail));
}

engine::WebClient::FormFields HttpService::getRequestData(const RequestMap& map) {
    return engine::WebClient::FormFields(map.begin(), map.end());
}

// The parameters are taken by value because the coroutine outlives the caller's statement:
// references could dangle after co_await, whereas copies live in the coroutine frame. The part
// before co_await runs within the caller's call.
AsyncVoid HttpService::processUrlPost(std::string url, std::string postStr, OutcomeStep onSuccess, OutcomeStep onFail) {
    auto request = engine::WebClient::PostForm(Trimmed(std::move(url)), getRequestData({{"params", postStr}}),
                                               TimeoutSeconds(), Settings::Get().Value("aak.caBundle"));
    engine::WebResponse response = co_await WWWExtensionMethods::GetAwaiter(request);
    Outcome outcome;
    outcome["code"] = std::to_string(response.responseCode);
    if (response.result == engine::WebResult::Success) {
        // Here "result" holds the Base64 body that DecodeAnswer expects; on failure the same key
        // holds a readable message instead.
        outcome["result"] = std::move(response.body);
        if (onSuccess) onSuccess(outcome);
        co_return;
    }
    // Connection, protocol and data errors, and anything else: the request failed.
    outcome["result"] = response.responseCode != 0 ? WithCode("post方式请求失败, 错误http代码 {0}", response.responseCode)
                                                   : WithCode("服务器无响应 ,错误http代码 {0}", response.responseCode);
    // A code of 0 selects the no-response text; 404, for example, selects the failed-post text
    // ending in 404. The response body is not passed on.
    if (onFail) onFail(outcome);
}

std::map<std::string, std::string> HttpService::getMessages(const std::string& jsonString) {
    std::map<std::string, std::string> map;
    try {
        JSONObject answer(jsonString);
        // A "Message" that is not an object counts as no texts, not as an error.
        if (!answer.opt("Message").object()) return map;
        JSONObject message = answer.optJSONObject("Message");
        for (const char* key : {"denyLoginMessage", "unidentifyMessage", "strictLoginMessage", "strictLimitMessage",
                                "mentionMessage", "strictRemainMessage"})
            writeMap(message, map, key);
    } catch (const std::exception&) {
        // An exception while reading gives the same empty map as an answer without texts, so the
        // caller needs no error handling.
        map.clear();
    }
    return map;
}

// A placeholder or empty value leaves the map untouched, so a key found in the map has text to
// show.
void HttpService::writeMap(const JSONObject& message, std::map<std::string, std::string>& map, const std::string& key) {
    if (message.opt(key).isPlaceholder()) return;
    std::string text = message.optString(key);
    if (!text.empty()) map[key] = text;
}

}  // namespace aak
