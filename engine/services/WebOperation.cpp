/*
 * Publishes a request's response once; the atomic exchange lets only the first caller through.
 */
#include "engine/services/WebOperation.h"

#include <utility>

namespace engine {

void WebOperation::Complete(WebResponse response) {
    if (completing_.exchange(true)) return;
    response_ = std::move(response);
    // Stored after the response is written, so a reader that sees done_ set also sees the whole
    // response.
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
