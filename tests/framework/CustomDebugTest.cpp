/*
 * Checks that the static CustomDebug logger writes nothing by default and hands its composed lines
 * to a sink once one is attached. A shared helper makes a fixed run of seven calls, and two tests
 * replay it: without a sink the engine log must stay empty, and with one the same calls must
 * arrive as known pairs of level and text. The sink is static state that outlives a single test,
 * so the fixture detaches it after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/debug/CustomDebug.h"

using namespace Engine;
using Modules::General::CustomDebug;

namespace {

struct Line {
    LogLevel level;
    std::string message;
    const Object* context;
};

// Counts how often its text is built, to show that nothing is composed while no sink listens.
struct CountedText {
    // Points at a counter in the test, so copies of this object made on the way through the logger
    // would still add to the same number.
    int* calls;
    std::string ToString() const {
        ++*calls;
        return "counted";
    }
};

class CustomDebugTest : public testing::Test {
protected:
    // The sink captures this fixture while CustomDebug holds it statically, so a sink left
    // attached would write into a destroyed object during a later test.
    void TearDown() override { CustomDebug::SetSink(nullptr); }

    void Listen() {
        CustomDebug::SetSink([this](LogLevel level, std::string_view message, const Object* context) {
            // The message arrives as a view, so it is copied into a string that can outlive the
            // call.
            lines.push_back({level, std::string(message), context});
        });
    }

    std::vector<Line> lines;
};

// The order matters: the sink test matches these seven lines by position, so a call added here
// shifts its expected list and the index 7 it reads.
void CallEveryOperation() {
    CustomDebug::Log("Scheduler: update interval for method ");
    CustomDebug::Log(nullptr);
    CustomDebug::LogWarning(std::optional<std::string>());
    CustomDebug::LogError(std::runtime_error("boom"));
    CustomDebug::LogFormat("{0}", 1);
    CustomDebug::LogWarningFormat("");
    CustomDebug::LogErrorFormat("{9", 2.5);
}

}  // namespace

TEST_F(CustomDebugTest, IsDisabledAndWritesNothingWhateverTheArguments) {
    EXPECT_FALSE(CustomDebug::Enable());
    EXPECT_EQ(CustomDebug::DEFINE_DEBUG, "DEBUG_TARGET");
    LogCapture log;
    int calls = 0;
    CallEveryOperation();
    CustomDebug::Log(CountedText{&calls});
    CustomDebug::LogFormat("{0}", CountedText{&calls});
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(calls, 0);
}

TEST_F(CustomDebugTest, AnAttachedSinkSeesWhatWouldHaveBeenWritten) {
    Listen();
    auto object = std::make_shared<Object>("Cake");
    const Ref<Object> unset;
    LogCapture log;

    CallEveryOperation();
    CustomDebug::Log(42, object.get());
    CustomDebug::LogWarning(true);
    CustomDebug::LogError(object);
    CustomDebug::Log(unset);
    CustomDebug::LogFormat("{0} from: {1} to: {2}", "Tick", 0.5, 2);

    const std::vector<std::pair<LogLevel, std::string>> expected{
        {LogLevel::Info, "Scheduler: update interval for method "},
        {LogLevel::Info, "Null"},
        {LogLevel::Warning, "Null"},
        {LogLevel::Error, "boom"},
        {LogLevel::Info, "1"},
        {LogLevel::Warning, ""},
        {LogLevel::Error, "{9"},  // a format that does not compose is handed over unchanged
        {LogLevel::Info, "42"},
        {LogLevel::Warning, "True"},
        {LogLevel::Error, "Cake"},
        {LogLevel::Info, "Null"},
        {LogLevel::Info, "Tick from: 0.5 to: 2"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].level, expected[i].first) << i;
        EXPECT_EQ(lines[i].message, expected[i].second) << i;
    }
    // Index 7 is the first line after the seven shared calls, Log(42, object.get()), the one call
    // that passes a context.
    EXPECT_EQ(lines[7].context, object.get());
    EXPECT_EQ(lines[0].context, nullptr);
    // The platform's own log stays untouched.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(CustomDebug::Enable());
}

TEST_F(CustomDebugTest, DetachingTheSinkStopsDeliveryAndReturnsIt) {
    Listen();
    CustomDebug::Log("first");
    // SetSink returns the sink it replaces. That sink still appends to lines when called by hand,
    // so the test ends with "first" and "direct" but not "dropped".
    const CustomDebug::Sink previous = CustomDebug::SetSink(nullptr);
    CustomDebug::Log("dropped");
    ASSERT_TRUE(previous);
    previous(LogLevel::Info, "direct", nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "first");
    EXPECT_EQ(lines[1].message, "direct");
}
