#pragma once

#include <atomic>
#include <string>

#include "engine/services/WebRequest.h"

namespace engine {

// One request in flight. The client completes it once; readers check IsDone() before Response().
class WebOperation {
  public:
    explicit WebOperation(std::string url) : url_(std::move(url)) {}
    WebOperation(const WebOperation&) = delete;
    WebOperation& operator=(const WebOperation&) = delete;

    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    WebResult Result() const { return IsDone() ? response_.result : WebResult::InProgress; }
    // The response once done; an empty in-progress response before.
    const WebResponse& Response() const { return IsDone() ? response_ : pending_; }

    // Asks the client to stop the transfer; it then completes as Aborted.
    void Abort() { abort_.store(true, std::memory_order_release); }
    bool AbortRequested() const { return abort_.load(std::memory_order_acquire); }

    // For clients: publishes the response. A second call is ignored.
    void Complete(WebResponse response);

  private:
    std::string url_;
    WebResponse response_;
    WebResponse pending_;
    std::atomic<bool> done_{false};
    std::atomic<bool> completing_{false};
    std::atomic<bool> abort_{false};
};

}  // namespace engine
