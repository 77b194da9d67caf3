/*
 * Holds posted functions in two lists under one mutex: new work enters pending, and BeginFrame
 * moves it to ready for DrainFrame. Batches run after the lock is released, so running work may
 * itself post.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex queueMutex;
std::vector<std::function<void()>> ready;  // posted before the current frame began
std::vector<std::function<void()>> pending;

void Run(std::vector<std::function<void()>>& batch) {
    // Empty functions are skipped because calling one throws.
    for (auto& work : batch)
        if (work) work();
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        // Ready work was posted earlier, so taking it first keeps the posting order.
        batch.swap(ready);
        for (auto& work : pending)
            batch.push_back(std::move(work));
        pending.clear();
    }
    Run(batch);
}

void MainThreadQueue::BeginFrame() {
    std::lock_guard lock(queueMutex);
    // Appending preserves ready work that an earlier frame left undrained.
    for (auto& work : pending)
        ready.push_back(std::move(work));
    pending.clear();
}

void MainThreadQueue::DrainFrame() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        batch.swap(ready);
    }
    Run(batch);
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(queueMutex);
    ready.clear();
    pending.clear();
}

}  // namespace engine
