#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/web/WebResponse.h"

namespace engine {

// One web request in flight, as the caller holds it. WebClient starts it and, in the frame in
// which it ends, stores its response and calls its completion callback once, on the main thread.
class WebRequest {
public:
    using Completion = std::function<void(const WebResponse&)>;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // The outcome; meaningful once isDone().
    const WebResponse& response() const { return response_; }

    // Sets the callback of the outcome. On a request that has already ended it runs at once.
    void OnCompleted(Completion callback);

    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    friend class WebClient;
    // Stores the outcome and runs the callback (at most once in the request's life).
    void Complete(WebResponse response);
    // Drops the callback without calling it (engine reset in tests).
    void Forget();

    std::string url_;
    bool done_ = false;
    WebResponse response_;
    Completion completion_;
};

}  // namespace engine
