#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/WebClient.h"

namespace engine {

// A test web client: answers from a table of responses by URL, records every request. Main-thread
// completions go through MainThreadQueue like the real client; worker completions run inside Send.
// A URL without an answer fails as a connection error.
class FakeWebClient : public WebClient {
  public:
    std::shared_ptr<WebOperation> Send(WebRequest request, Callback onDone = {},
                                       WebCompletion completion = WebCompletion::MainThread) override;

    void SetAnswer(const std::string& url, WebResponse response);
    void SetTextAnswer(const std::string& url, std::string_view text, long status = 200);
    std::vector<WebRequest> Requests() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, WebResponse> answers_;
    std::vector<WebRequest> requests_;
};

}  // namespace engine
