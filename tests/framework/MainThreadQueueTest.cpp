/*
 * Queues plain actions and actions with a parameter table, some from another thread, and steps
 * frames to see when they run. Each frame takes one action of each kind, in the order they were
 * added.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneManager.h"
#include "framework/FrameworkFixture.h"
#include "framework/MainThreadQueue.h"

using Vornalis::MainThreadQueue;

class MainThreadQueueTest : public framework_testing::FrameworkFixture {};

TEST_F(MainThreadQueueTest, RunsOneActionOfEachKindPerFrameInOrder) {
    MainThreadQueue* queue = MainThreadQueue::Instance();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->gameObject()->scene(), engine::SceneManager::dontDestroyOnLoadScene());
    std::vector<std::string> ran;
    queue->AddThread([&] { ran.push_back("p1"); });
    queue->AddThread([&] { ran.push_back("p2"); });
    queue->AddThread(MainThreadQueue::ParamTable{{"n", 7}}, [&](const MainThreadQueue::ParamTable& table) {
        ran.push_back("t" + std::to_string(std::any_cast<int>(table.at("n"))));
    });
    // An empty action must neither crash the queue nor hold up those behind it.
    queue->AddThread(nullptr);
    std::thread other([queue, &ran] { queue->AddThread([&ran] { ran.push_back("from thread"); }); });
    // Joining before the first Step fixes the order: "from thread" is surely queued, and behind
    // "p2".
    other.join();
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"p1", "t7"}));
    Step(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"p1", "t7", "p2", "from thread"}));
    EXPECT_EQ(queue->pendingCount(), 0);
}
