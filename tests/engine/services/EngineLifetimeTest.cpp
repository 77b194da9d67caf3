#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/EffectPlayer.h"
#include "engine/services/EngineLifetime.h"

namespace {

TEST(EngineLifetime, EndsLastStartedFirstAndOnlyOnce) {
    engine::EngineLifetime::EndAll();
    std::vector<std::string> ended;
    for (const char* name : {"first", "second", "third"})
        engine::EngineLifetime::Register(name, [&ended, name] { ended.push_back(name); });
    EXPECT_EQ(engine::EngineLifetime::Describe(), "first second third");
    engine::EngineLifetime::EndAll();
    EXPECT_EQ(ended, (std::vector<std::string>{"third", "second", "first"}));
    engine::EngineLifetime::EndAll();
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(engine::EngineLifetime::Describe(), "");
}

TEST(EngineLifetime, EffectPlayersStartedAreEndedAndStayUsable) {
    engine::EffectPlayer& player = engine::EffectPlayer::Instance();
    engine::EngineLifetime::EndAll();
    player.Initialize(2, -1);
    EXPECT_NE(engine::EngineLifetime::Describe().find("effects"), std::string::npos);
    engine::EngineLifetime::EndAll();
    // Ended, both stay usable as no-ops: nothing holds a channel any more.
    EXPECT_FALSE(player.IsInitialized());
    engine::AudioSystem::Instance().ReleaseChannel(0);
}

}  // namespace
