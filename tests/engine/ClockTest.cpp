/*
 * Checks how the current time is read through a replaceable source. The first two tests hold a
 * FixedClock, whose constructor sets the source and whose destructor clears it again, so the
 * readings depend on its scope. The last test ends that scope first and then compares Clock with
 * the real system clock.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/engine/ScopedTimeZone.h"

using namespace Engine;

namespace {

// Installs a fixed source for one test and restores the system clock afterwards.
class FixedClock {
public:
    explicit FixedClock(DateTime now) {
        Clock::SetSource([now] { return now; });
    }
    ~FixedClock() { Clock::SetSource({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

// Counts in the 100 ns ticks of DateTime, shifted from 1970 to year one so that both can be
// compared directly.
int64_t SystemTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return DateTime::UnixEpochTicks +
           std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

TEST(Clock, NowAndTodayReadTheInstalledSourceInTheLocalZone) {
    ScopedTimeZone zone(kCentralEurope);
    FixedClock clock(DateTime(2021, 7, 1, 22, 30, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2021, 7, 1, 22, 30, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // Central Europe is two hours ahead in July, so 22:30 UTC on the 1st is 00:30 on the 2nd, and
    // Today gives another date than UTC would.
    EXPECT_EQ(DateTime::Now(), DateTime(2021, 7, 2, 0, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2021, 7, 2));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
}

TEST(Clock, ASourceValueIsTakenAsUtcWhateverItsKind) {
    FixedClock clock(DateTime(2021, 1, 1, 12, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2021, 1, 1, 12, 0, 0));
}

TEST(Clock, AnEmptySourceRestoresTheSystemClock) {
    { FixedClock clock(DateTime(2021, 1, 1, DateTimeKind::Utc)); }
    // The clock moves between calls, so two readings bracket the one under test instead of being
    // compared for equality.
    const int64_t before = SystemTicks();
    const DateTime now = Clock::UtcNow();
    const int64_t after = SystemTicks();
    EXPECT_GE(now.Ticks(), before);
    EXPECT_LE(now.Ticks(), after);
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
}
