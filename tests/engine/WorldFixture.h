#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

#include "engine/core/FakeClock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine::testing {

// A fresh headless World per test: fixed 1/60 s steps, seeded random, a fake clock and a temporary
// persistent folder (removed after the test).
class WorldFixture : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr uint32_t kSeed = 12345;

    void SetUp() override {
        MainThreadQueue::Clear();
        Random::InitState(kSeed);
        clock_ = std::make_unique<FakeClock>();
        world_ = std::make_unique<World>();
        Input::SetScreenSize(540, 960);
        std::random_device rd;
        persistentDir_ = std::filesystem::temp_directory_path() /
                         ("tessaline-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(persistentDir_);
    }

    void TearDown() override {
        world_.reset();
        clock_.reset();
        MainThreadQueue::Clear();
        std::error_code ec;
        std::filesystem::remove_all(persistentDir_, ec);
    }

    // Runs n frames of 1/60 s; the fake clock moves with them.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock_->AdvanceSeconds(kFrame);
            world_->Step(kFrame);
        }
    }

    // Runs frames of 1/60 s until at least s seconds passed; returns the number of frames.
    int StepSeconds(double s) {
        int frames = static_cast<int>(s / kFrame + 0.5);
        if (frames * kFrame < s - 1e-9) ++frames;
        Step(frames);
        return frames;
    }

    World& world() { return *world_; }
    FakeClock& clock() { return *clock_; }
    const std::filesystem::path& persistentDir() const { return persistentDir_; }

  private:
    std::unique_ptr<FakeClock> clock_;
    std::unique_ptr<World> world_;
    std::filesystem::path persistentDir_;
};

}  // namespace engine::testing
