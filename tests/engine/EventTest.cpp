/*
 * Checks how Event keeps, runs and removes its handlers. In the fixture tests the handlers append
 * their name and the raised value to a shared journal, so its contents show both which ones ran
 * and in what order. Handlers are removed either by the token that Add returned or by the identity
 * of the Action. The last test does the same from several threads and uses counters in place of
 * the journal.
 */
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Handlers that write their name into one shared journal, so a test can read the order they ran in.
struct Recorder {
    // Not owned: the vector has to outlive the handlers bound to this object.
    std::vector<std::string>* journal;
    std::string name;
    void Hit(int value) { journal->push_back(name + std::to_string(value)); }
};

class EventFixture : public ::testing::Test {
protected:
    // Two calls with the same name give two different handlers. Each holds a pointer to the
    // fixture, so it must not be raised after the test ends.
    Action<int> Record(const std::string& name) {
        return [this, name](int value) { journal.push_back(name + std::to_string(value)); };
    }

    std::vector<std::string> journal;
    Event<int> changed;
};

using EventHandlers = EventFixture;

}  // namespace

TEST_F(EventHandlers, RunInTheOrderAdded) {
    changed += Record("a");
    changed.Add(Record("b"));
    changed += Record("c");
    changed.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("a1", "b1", "c1"));
    EXPECT_EQ(changed.Count(), 3);

    changed.Clear();
    changed.Invoke(2);
    EXPECT_EQ(changed.Count(), 0);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(EventHandlers, AnEmptyHandlerIsNotAdded) {
    // Adding an empty handler gives a token that tests as false, and removing with it is harmless
    // and reports false.
    const EventToken token = changed.Add(Action<int>());
    EXPECT_FALSE(token);
    EXPECT_EQ(changed.Count(), 0);
    EXPECT_FALSE(changed.Remove(token));
}

TEST_F(EventHandlers, RemovalByTokenRemovesExactlyThatHandler) {
    // One Action is added twice, so only the tokens can tell the two entries apart. After the
    // first is removed the other runs behind x, which shows that the right one went.
    const Action<int> twice = Record("t");
    const EventToken first = changed.Add(twice);
    changed += Record("x");
    const EventToken second = changed.Add(twice);

    EXPECT_TRUE(changed.Remove(first));
    EXPECT_FALSE(changed.Remove(first));
    changed.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("x1", "t1"));

    Event<int> elsewhere;
    elsewhere += twice;
    // The token still stands for a live handler of the other event, and this one holds an equal
    // Action. Even so, nothing is removed, because a token counts only for the event that issued
    // it.
    EXPECT_FALSE(elsewhere.Remove(second));
    EXPECT_EQ(elsewhere.Count(), 1);
}

TEST_F(EventHandlers, RemovalByIdentityRemovesTheLastAddedMatch) {
    Recorder left{&journal, "L"};
    Recorder right{&journal, "R"};
    changed += Action<int>::Bind(&left, &Recorder::Hit);
    changed += Action<int>::Bind(&right, &Recorder::Hit);
    changed += Record("m");
    changed += Action<int>::Bind(&left, &Recorder::Hit);

    // A binding made elsewhere of the same method on the same object finds the handler.
    changed -= Action<int>::Bind(&left, &Recorder::Hit);
    // Removing the first match instead of the last would leave the order R1, m1, L1.
    changed.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("L1", "R1", "m1"));

    // A lambda that merely looks the same is another handler.
    EXPECT_FALSE(changed.Remove(Record("m")));
    EXPECT_TRUE(changed.Remove(Action<int>::Bind(&left, &Recorder::Hit)));
    EXPECT_FALSE(changed.Remove(Action<int>::Bind(&left, &Recorder::Hit)));
    journal.clear();
    changed.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("R2", "m2"));
}

TEST_F(EventHandlers, ChangesMadeDuringARaiseApplyFromTheNextRaise) {
    EventToken self;
    EventToken later;
    // The handler captures the tokens by reference because they get their values only after it has
    // been added.
    self = changed.Add([&](int value) {
        journal.push_back("self" + std::to_string(value));
        changed.Remove(self);
        changed.Remove(later);
        changed += Record("new");
    });
    later = changed.Add(Record("later"));

    changed.Invoke(1);
    // later still runs although it was removed before its turn, and new does not run yet. By the
    // second raise only new is left.
    EXPECT_THAT(journal, ElementsAre("self1", "later1"));
    journal.clear();
    changed.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("new2"));
}

TEST_F(EventHandlers, AThrowingHandlerStopsTheRaiseAndReachesTheRaiser) {
    changed += Record("a");
    changed += [](int) { throw std::runtime_error("handler failed"); };
    changed += Record("c");
    EXPECT_THROW(changed.Invoke(1), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("a1"));
}

TEST(EventThreads, ConcurrentAddRemoveAndRaiseSeeEveryHandlerWhileItIsAdded) {
    constexpr int threadCount = 4;
    constexpr int rounds = 2000;
    Event<> ticked;
    std::atomic<int> background{0};
    ticked += [&background] { ++background; };

    // The counters outlive the threads: another thread's raise may still call a handler just removed.
    std::vector<std::atomic<int>> counts(threadCount);
    std::vector<int> misses(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The counter is bound by reference but t is copied, since the loop changes it while the
        // thread runs.
        threads.emplace_back([&ticked, &misses, &mine = counts[t], t] {
            const Action<> handler = [&mine] { ++mine; };
            for (int i = 0; i < rounds; ++i) {
                const EventToken token = ticked.Add(handler);
                // Raises on other threads may also call this handler, so the count can grow by
                // more than one. Only a count that has not grown is a miss.
                const int before = mine.load();
                ticked.Invoke();
                misses[t] += mine.load() > before ? 0 : 1;
                // The handler is now in the event twice, and one entry is removed by token and the
                // other by identity. Both must succeed, or entries would pile up and the final
                // count would not be 1.
                ticked += handler;
                misses[t] += ticked.Remove(token) && ticked.Remove(handler) ? 0 : 1;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Each thread writes only its own element, and the values are read after all threads have been
    // joined.
    EXPECT_THAT(misses, ::testing::Each(0));
    EXPECT_EQ(ticked.Count(), 1);
    // The background handler is there throughout, so it runs once for each raise: 4 * 2000 = 8000.
    EXPECT_EQ(background.load(), threadCount * rounds);
}
