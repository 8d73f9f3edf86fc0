/*
 * Keeps one request's outcome and hands it to a single callback, whichever comes first:
 * OnCompleted stores the callback until Complete runs it, or runs it itself once the outcome is
 * there.
 */
#include "engine/web/WebRequest.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

const char* WebResponse::ResultName(WebResult result) {
    switch (result) {
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

// Before the end, a second call replaces the first callback.
void WebRequest::OnCompleted(Completion callback) {
    if (!done_) {
        completion_ = std::move(callback);
        return;
    }
    if (callback) callback(response_);
}

void WebRequest::Complete(WebResponse response) {
    if (done_) return;
    // Set before the callback runs, so an OnCompleted call made inside it is answered at once.
    done_ = true;
    response_ = std::move(response);
    // Moved out first: the callback may drop the last other reference to this request.
    Completion callback = std::move(completion_);
    completion_ = nullptr;
    if (!callback) return;
    try {
        callback(response_);
    } catch (const std::exception& e) {
        Log::Exception(std::string("WebRequest: completion callback failed: ") + e.what());
    }
}

void WebRequest::Forget() {
    Completion dropped = std::move(completion_);
    completion_ = nullptr;
}

}  // namespace engine
