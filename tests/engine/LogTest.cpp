/*
 * Checks that a log capture sees the text written while it is alive and counts lines separately by
 * level.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(LogTest, CaptureSeesLinesByLevel) {
    engine::LogCapture capture;
    engine::Log::Info("hello");
    engine::Log::Warning("careful");
    engine::Log::Error("[Error] broken");
    EXPECT_TRUE(capture.Contains("broken"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 1);
}

}  // namespace
