#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/WebClient.h"

namespace engine {

// The desktop web client: libcurl transfers on a small pool of worker threads, TLS verification on.
// Destroying the client aborts what is in flight and waits for its workers.
class CurlWebClient : public WebClient {
  public:
    explicit CurlWebClient(int workers = 2);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<WebOperation> Send(WebRequest request, Callback onDone = {},
                                       WebCompletion completion = WebCompletion::MainThread) override;

  private:
    struct Job {
        WebRequest request;
        std::shared_ptr<WebOperation> operation;
        Callback onDone;
        WebCompletion completion;
    };

    void WorkerLoop();
    WebResponse Transfer(const Job& job);
    static void Finish(Job& job, WebResponse response);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<std::shared_ptr<WebOperation>> running_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
