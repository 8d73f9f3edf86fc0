#pragma once
#include <string>

namespace engine {

// How a web request ended.
enum class WebResult {
    Success,              // a reply with a 2xx status
    ConnectionError,      // no reply: no connection, time-out, refused certificate, bad address
    ProtocolError,        // a reply with any other status (redirects are not followed)
    DataProcessingError,  // a reply that could not be taken in (too large, bad encoding)
};

// The outcome of one web request, handed to its completion callback on the main thread.
struct WebResponse {
    WebResult result = WebResult::ConnectionError;
    long responseCode = 0;  // the HTTP status, 0 when no reply arrived
    std::string body;       // the reply body as received (also for protocol errors)
    std::string error;      // a short reason for anything but success; never holds the body

    bool Succeeded() const { return result == WebResult::Success; }
    static const char* ResultName(WebResult result);
};

}  // namespace engine
