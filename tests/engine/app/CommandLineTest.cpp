/*
 * Checks that CommandLine::Parse turns arguments into AppOptions, or returns false with an error
 * that quotes what was wrong. No World is needed, as parsing only reads strings and fills the two
 * output parameters.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {

using engine::AppOptions;
using engine::CommandLine;

TEST(CommandLine, DefaultsArePortraitWindowRunningForever) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(std::vector<std::string>{}, o, error));
    EXPECT_FALSE(o.headless);
    // Negative, so it cannot be mistaken for a requested number of frames.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    // Whether a seed was given is kept apart from its value, because even the largest 32-bit
    // number is a valid seed.
    EXPECT_FALSE(o.hasSeed);
    EXPECT_FALSE(o.hasNotification);
}

TEST(CommandLine, ReadsEveryOption) {
    AppOptions o;
    std::string error;
    // Mixes both spellings: a value may follow as its own argument or be joined with an equals
    // sign, as in --assets.
    ASSERT_TRUE(CommandLine::Parse({"--headless",
                                    "--frames",
                                    "30",
                                    "--data-dir",
                                    "/tmp/d",
                                    "--assets=/tmp/a",
                                    "--size",
                                    "720x1280",
                                    "--seed",
                                    "4294967295",
                                    "--screenshot",
                                    "s.png",
                                    "--input",
                                    "in.txt",
                                    "--dump-scene",
                                    "scene.json",
                                    "--from-notification",
                                    "7",
                                    "--clock",
                                    "2026-12-27T09:00:00Z"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assets, "/tmp/a");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.hasSeed);
    // The largest value that fits in 32 bits; the rejection test uses the next one up.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.input, "in.txt");
    EXPECT_EQ(o.dumpScene, "scene.json");
    EXPECT_TRUE(o.hasNotification);
    EXPECT_EQ(o.fromNotification, 7);
    EXPECT_TRUE(o.hasClock);
    // Ticks of 100 ns counted from the start of year 1 in UTC: 1798362000 Unix seconds times 10^7,
    // plus 621355968000000000 ticks up to the Unix epoch.
    EXPECT_EQ(o.clockUtcTicks, 639'339'588'000'000'000);
}

TEST(CommandLine, RejectsBadArgumentsNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Numbers must be used up to their last character, so "12x" fails. An empty --data-dir counts
    // as a missing value, whereas an empty --from-notification reaches the number check and is
    // reported as a bad id.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "\"-3\""},
        {{"--frames", "12x"}, "\"12x\""},
        {{"--size", "540"}, "\"540\""},
        {{"--size", "0x960"}, "\"0x960\""},
        {{"--seed", "4294967296"}, "\"4294967296\""},
        {{"--headless=1"}, "takes no value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--clock", "yesterday"}, "--clock: \"yesterday\""},
        {{"--from-notification", "seven"}, "\"seven\" is not a notification id"},
        {{"--from-notification="}, "\"\" is not a notification id"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that no case sees options or error text from the one before.
        AppOptions o;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
