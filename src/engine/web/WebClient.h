#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/WebRequest.h"

namespace engine {

// Web requests for the game: HTML form posts over HTTPS through libcurl's multi interface.
// Requests never block the frame: the frame loop steps the transfers once per frame (right after
// routines and delayed calls) and delivers each outcome there, on the main thread, exactly once
// per request.
// Only HTTPS is spoken, with certificate and host checks always on; any other address ends in a
// connection error without anything being sent. Settings:
//   "web.caBundle"         CA bundle file used unless a request names its own (empty: the system's)
//   "web.maxReplyBytes"    largest reply body taken in (default 1 MiB); a larger one is a data error
//   "web.pollMilliseconds" how long one frame may wait for network activity while requests are in
//                          flight (default 0: never)
class WebClient {
public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    // Posts `fields` URL-encoded, in order, to `url`, ending with a connection error after
    // `timeoutSeconds`. `caBundle` overrides the "web.caBundle" setting when not empty.
    static std::shared_ptr<WebRequest> PostForm(const std::string& url, const FormFields& fields,
                                                double timeoutSeconds, const std::string& caBundle = "");

    // Requests not yet ended.
    static int PendingCount();
    // Advances every transfer and delivers the outcomes of those that ended (the frame hook).
    static void Step();
    // Drops every request without an outcome (engine reset, tests only).
    static void ResetForTests();

    // The form body for `fields`: name=value pairs joined by "&", both URL-encoded.
    static std::string EncodeForm(const FormFields& fields);
};

}  // namespace engine
