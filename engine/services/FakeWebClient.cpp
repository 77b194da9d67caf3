/*
 * Send looks up the answer for the URL, records the request, then completes the operation and runs
 * the callback, either at once or from the main-thread queue. The answer is copied out at Send
 * time, so a later SetAnswer does not alter a queued completion.
 */
#include "engine/services/FakeWebClient.h"

#include <memory>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/WebOperation.h"

namespace engine {

std::shared_ptr<WebOperation> FakeWebClient::Send(WebRequest request, Callback onDone,
                                                  WebCompletion completion) {
    auto op = std::make_shared<WebOperation>(request.url);
    auto response = std::make_shared<WebResponse>();
    {
        // The lock ends before finish runs, because a worker completion's callback may call Send
        // or SetAnswer, and std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(mutex_);
        auto it = answers_.find(request.url);
        if (it != answers_.end()) {
            *response = it->second;
        } else {
            response->result = WebResult::ConnectionError;
            response->error = "Cannot connect to destination host";
        }
        // Moved last, since the lookup above still needs the URL.
        requests_.push_back(std::move(request));
    }
    // Must run only once, as it moves the response out. Capturing op keeps the operation alive
    // while it waits in the queue.
    auto finish = [op, onDone = std::move(onDone), response] {
        op->Complete(std::move(*response));
        if (onDone) onDone(op->Response());
    };
    if (completion == WebCompletion::Worker)
        finish();
    else
        MainThreadQueue::Post(std::move(finish));
    return op;
}

void FakeWebClient::SetAnswer(const std::string& url, WebResponse response) {
    std::lock_guard lock(mutex_);
    answers_[url] = std::move(response);
}

void FakeWebClient::SetTextAnswer(const std::string& url, std::string_view text, long status) {
    WebResponse r;
    r.statusCode = status;
    r.body.assign(text.begin(), text.end());
    // Status 404 gives ProtocolError with "HTTP 404", while 399 still counts as Success; the body
    // is kept in both cases.
    r.result = status >= 400 ? WebResult::ProtocolError : WebResult::Success;
    if (status >= 400) r.error = "HTTP " + std::to_string(status);
    SetAnswer(url, std::move(r));
}

std::vector<WebRequest> FakeWebClient::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace engine
