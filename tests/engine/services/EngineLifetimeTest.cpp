#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/EffectPlayer.h"
#include "engine/services/EngineLifetime.h"

namespace {

// Ending everything ends the process's text raster and players too, which later tests of the same process
// draw with: each case runs in a child process of its own.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::exit(1);
}

TEST(EngineLifetime, EndsLastStartedFirstAndOnlyOnce) {
    EXPECT_EXIT(
        {
            engine::EngineLifetime::EndAll();
            std::vector<std::string> ended;
            for (const char* name : {"first", "second", "third"})
                engine::EngineLifetime::Register(name, [&ended, name] { ended.push_back(name); });
            Check(engine::EngineLifetime::Describe() == "first second third", "registered in order");
            engine::EngineLifetime::EndAll();
            Check(ended == std::vector<std::string>{"third", "second", "first"}, "ended last started first");
            engine::EngineLifetime::EndAll();
            Check(ended.size() == 3u, "ended only once");
            Check(engine::EngineLifetime::Describe().empty(), "nothing left");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EngineLifetime, EffectPlayersStartedAreEndedAndStayUsable) {
    EXPECT_EXIT(
        {
            engine::EffectPlayer& player = engine::EffectPlayer::Instance();
            engine::EngineLifetime::EndAll();
            player.Initialize(2, -1);
            Check(engine::EngineLifetime::Describe().find("effects") != std::string::npos,
                  "effects registered");
            engine::EngineLifetime::EndAll();
            // Ended, both stay usable as no-ops: nothing holds a channel any more.
            Check(!player.IsInitialized(), "player ended");
            engine::AudioSystem::Instance().ReleaseChannel(0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
