/*
 * Checks how system time becomes 100-nanosecond ticks, with a zone offset in seconds, and how the
 * clock behind Now can be swapped.
 */
#include <gtest/gtest.h>

#include "core/TickClock.h"

namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

TEST(TickClock, CountsTicksFromYearOneInTheLocalZone) {
    EXPECT_EQ(TickClock::FromSystemTime(system_clock::time_point{}, 0), TickClock::kUnixEpochTicks);
    const system_clock::time_point noonUtc{seconds(1'709'294'400)};  // 2024-03-01 12:00 UTC
    EXPECT_EQ(TickClock::FromSystemTime(noonUtc, 0), 638'448'912'000'000'000);
    EXPECT_EQ(TickClock::FromSystemTime(noonUtc, 2 * 3600),
              638'448'912'000'000'000 + 2 * TickClock::kTicksPerHour);
    // 250 ns is two and a half ticks; the fraction is dropped, so the count ends in 2.
    EXPECT_EQ(TickClock::FromSystemTime(noonUtc + std::chrono::nanoseconds(250), 0), 638'448'912'000'000'002);
}

TEST(TickClock, NowReadsTheDeviceClockUnlessATestSetsOne) {
    const std::int64_t now = TickClock::Now();
    EXPECT_GT(now, 637'134'336'000'000'000);  // after 2020
    EXPECT_LT(now, 693'937'152'000'000'000);  // before 2200
    TickClock::SetClockForTests([] { return std::int64_t{42}; });
    EXPECT_EQ(TickClock::Now(), 42);
    // Null brings the device clock back; otherwise later callers of Now would keep getting 42.
    TickClock::SetClockForTests(nullptr);
    EXPECT_GE(TickClock::Now(), now);
}

}  // namespace
