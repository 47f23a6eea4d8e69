/*
 * Checks the log through LogCapture, which collects the lines written while it is in place so that
 * a test can query them by text and level, and through the message event, which a handler joins
 * and leaves with a token. The two do not see the same lines: the level filters what a capture
 * gets, but not what the event reports. The level outlives a test, so the tests that change it set
 * it back to Info before they end.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace Engine;

TEST(Log, CaptureSeesLinesByLevelAndRestoresThePreviousSink) {
    LogCapture outer;
    {
        // Takes the lines over from outer until the closing brace, which is why outer ends up with
        // the "after" line alone.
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
    // Set back before the checks, because a failing ASSERT_EQ leaves the test at once and the
    // level would stay at Warning for later tests.
    Log::SetLevel(LogLevel::Info);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].message, "kept");
}

TEST(Log, EveryMessageReachesTheMessageEventWithItsKindWhateverTheLevel) {
    LogCapture capture;
    Log::SetLevel(LogLevel::Error);
    std::vector<std::tuple<std::string, std::string, LogType>> received;
    const EventToken token = Log::MessageReceived().Add(
        [&received](const std::string& message, const std::string& stackTrace, LogType type) {
            received.emplace_back(message, stackTrace, type);
            // Reporting this line to the event would call the handler again without end. The
            // expected rows hold no entry for it.
            Log::Warning("logged by a handler: not reported again");
        });

    Log::Info("an info line");
    Log::Warning("a warning");
    Log::Error("an error");
    Log::Exception("Exception in Update of 'Oven' (Oven): cold", "at Oven Update of 'Oven'");
    // The handler refers to the local vector, so it has to go before that vector does. The error
    // logged next must not add a fifth row.
    Log::MessageReceived().Remove(token);
    Log::Error("after removal");
    Log::SetLevel(LogLevel::Info);

    using Row = std::tuple<std::string, std::string, LogType>;
    EXPECT_EQ(received, (std::vector<Row>{{"an info line", "", LogType::Log},
                                          {"a warning", "", LogType::Warning},
                                          {"an error", "", LogType::Error},
                                          {"Exception in Update of 'Oven' (Oven): cold",
                                           "at Oven Update of 'Oven'", LogType::Exception}}));
    // The exception is an error line of the log; the filtered-out lines were still reported above.
    EXPECT_TRUE(capture.Contains("Exception in Update of 'Oven' (Oven): cold", LogLevel::Error));
    EXPECT_FALSE(capture.Contains("an info line"));
}
