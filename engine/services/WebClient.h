#pragma once

#include <functional>
#include <memory>

#include "engine/services/WebRequest.h"

namespace engine {

class WebOperation;

// Where a request's completion runs: on the main thread, in a later frame (through MainThreadQueue), or
// on the worker that made the transfer.
enum class WebCompletion { MainThread, Worker };

// Asynchronous web requests. The callback runs exactly once, after the operation is done.
class WebClient {
  public:
    using Callback = std::function<void(const WebResponse&)>;

    virtual ~WebClient() = default;
    virtual std::shared_ptr<WebOperation> Send(WebRequest request, Callback onDone = {},
                                               WebCompletion completion = WebCompletion::MainThread) = 0;
};

}  // namespace engine
