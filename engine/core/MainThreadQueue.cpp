#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex queueMutex;
std::vector<std::function<void()>> pending;

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        batch.swap(pending);
    }
    for (auto& work : batch)
        if (work) work();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(queueMutex);
    pending.clear();
}

}  // namespace engine
