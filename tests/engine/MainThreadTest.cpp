/*
 * Checks which thread counts as the main one, and the queue that brings work to it. Any thread may
 * post, but the work runs inside Drain, in the order of posting, and Drain returns how many items
 * it took, including those that threw. The queue and the mark of the main thread both outlive a
 * test, so the fixture drains before and after each queue test, and the thread test marks its own
 * thread again.
 */
#include "engine/core/MainThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Starts and ends every test with an empty queue, so that no work leaks between tests.
class MainQueueFixture : public ::testing::Test {
protected:
    // Drain throws when it is called off the main thread, so the fixture needs the tests to run on
    // the thread marked as main.
    void SetUp() override { MainThreadQueue::Drain(); }
    void TearDown() override { MainThreadQueue::Drain(); }
};

using MainQueue = MainQueueFixture;

}  // namespace

TEST(MainThread, IsTheProgramsFirstThreadUntilSetElsewhere) {
    EXPECT_TRUE(MainThread::IsCurrent());
    bool onOther = true;
    std::thread([&] { onOther = MainThread::IsCurrent(); }).join();
    EXPECT_FALSE(onOther);

    bool afterSet = false;
    std::thread([&] {
        MainThread::Set();
        afterSet = MainThread::IsCurrent();
    }).join();
    // Read before Set takes the mark back, since from then on the answer is true again.
    const bool mainAfterSet = MainThread::IsCurrent();
    MainThread::Set();
    EXPECT_TRUE(afterSet);
    EXPECT_FALSE(mainAfterSet);
    EXPECT_TRUE(MainThread::IsCurrent());
}

TEST_F(MainQueue, PostedWorkRunsOnlyWhenDrained) {
    std::vector<std::string> ran;
    std::thread([&] {
        MainThreadQueue::Post([&] { ran.push_back("first"); });
        MainThreadQueue::Post([&] { ran.push_back("second"); });
    }).join();
    // The posting thread has been joined, so an empty list shows that Post itself runs nothing.
    EXPECT_TRUE(ran.empty());

    EXPECT_EQ(MainThreadQueue::Drain(), 2u);
    EXPECT_THAT(ran, ElementsAre("first", "second"));
    EXPECT_EQ(MainThreadQueue::Drain(), 0u);
}

TEST_F(MainQueue, WorkPostedDuringADrainWaitsForTheNextOne) {
    std::vector<std::string> ran;
    MainThreadQueue::Post([&] {
        ran.push_back("outer");
        MainThreadQueue::Post([&] { ran.push_back("inner"); });
    });
    // Counts the outer item alone, as the inner one is queued with the drain already under way. An
    // item that posts itself again therefore cannot keep one drain going for ever.
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_THAT(ran, ElementsAre("outer"));
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_THAT(ran, ElementsAre("outer", "inner"));
}

TEST_F(MainQueue, AThrowingItemIsLoggedAndTheDrainCarriesOn) {
    LogCapture log;
    bool after = false;
    MainThreadQueue::Post([] { throw std::runtime_error("bad callback"); });
    // An int has no what() text to log, so this item leads to the "unknown type" message.
    MainThreadQueue::Post([] { throw 42; });
    MainThreadQueue::Post([&] { after = true; });

    EXPECT_EQ(MainThreadQueue::Drain(), 3u);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("A main-thread work item threw: bad callback", LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown type", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(MainQueue, DrainingOffTheMainThreadIsRefused) {
    bool ran = false;
    MainThreadQueue::Post([&] { ran = true; });
    bool refused = false;
    std::thread([&] {
        try {
            MainThreadQueue::Drain();
        } catch (const InvalidOperationException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(ran);
    // The refused call left the item in the queue, so it is still there to run.
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_TRUE(ran);
}
