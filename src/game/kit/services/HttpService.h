#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/web/WebClient.h"
#include "game/kit/json/JSONObject.h"
#include "game/kit/services/AsyncVoid.h"
#include "game/kit/services/ISrvLoginListener.h"
#include "game/kit/services/ISrvMessageListener.h"
#include "game/kit/services/ISrvRegisterListener.h"

namespace aak {

// The kit's link to the anti-addiction service: one HTTPS form post per request to the
// service address + "/api/fcm/", whose single field "params" holds Base64 of the request's
// JSON; the answer is Base64 of JSON too. Every request ends in exactly one call of its
// listener: onResponse with the answer, or onFail with a text for the player. Neither the
// log nor a failure text ever holds a request or answer, a name, a card number or a token.
// Settings:
//   "aak.serviceAddress"  scheme, host and port of the service (default kDefaultServiceAddress)
//   "aak.timeoutSeconds"  time-out of a request (default 3)
//   "aak.caBundle"        CA bundle the service's certificate is checked against (default: the
//                         engine's "web.caBundle")
class HttpService {
public:
    using RequestMap = JSONObject::StringMap;
    using Outcome = std::map<std::string, std::string>;  // "result" and "code"
    using OutcomeStep = std::function<void(const Outcome&)>;

    static constexpr const char* kServicePath = "/api/fcm/";
    static constexpr const char* kDefaultServiceAddress = "https://aak.service.invalid";
    static constexpr double kDefaultTimeoutSeconds = 3;
    static constexpr const char* kServerDataError = "服务器数据错误";
    static constexpr const char* kNetworkError = "网络错误， 暂时无法访问";

    static std::string REGISTER_URL();
    static std::string LOGIN_URL();

    static void postHttpRegister(const std::string& cardNo, const std::string& realName, const std::string& bundleId,
                                 std::shared_ptr<ISrvRegisterListener> requestListener,
                                 std::shared_ptr<ISrvMessageListener> messageListener);
    static void postHttpLogin(const std::string& token, const std::string& bundleId,
                              std::shared_ptr<ISrvLoginListener> requestListener,
                              std::shared_ptr<ISrvMessageListener> messageListener);

    // Writes the map as one-line JSON, encodes it and posts it.
    static void sendJsonRequest(const RequestMap& requestInfo, const std::string& url, OutcomeStep onSuccess, OutcomeStep onFail);
    // The post itself; exactly one of the steps runs, in a later frame.
    static AsyncVoid processUrlPost(std::string url, std::string postStr, OutcomeStep onSuccess, OutcomeStep onFail);
    // One form field per member, in order.
    static engine::WebClient::FormFields getRequestData(const RequestMap& map);
    // The non-empty display texts of an answer's "Message" object.
    static std::map<std::string, std::string> getMessages(const std::string& jsonString);
    static void writeMap(const JSONObject& message, std::map<std::string, std::string>& map, const std::string& key);
};

}  // namespace aak
