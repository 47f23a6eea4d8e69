#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Log, CaptureSeesLinesByLevelAndRestoresThePreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("low supply");
        Log::Error("broken file");
        EXPECT_TRUE(inner.Contains("supply", LogLevel::Warning));
        EXPECT_FALSE(inner.Contains("supply", LogLevel::Error));
        EXPECT_EQ(inner.Count(LogLevel::Error), 1u);
    }
    Log::Info("after");
    EXPECT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].message, "after");
}

TEST(Log, LinesAboveTheLevelAreDropped) {
    LogCapture capture;
    Log::SetLevel(LogLevel::Warning);
    Log::Info("chatty");
    Log::Warning("kept");
    Log::SetLevel(LogLevel::Info);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].message, "kept");
}
