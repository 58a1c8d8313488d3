/*
 * Adds the local zone's UTC offset to the system clock's time and counts the sum in ticks from
 * year 1, unless a test clock is set, whose value is returned as it is.
 */
#include "core/TickClock.h"

#include <ctime>
#include <utility>

namespace {

TickClock::Clock& TestClock() {
    static TickClock::Clock clock;
    return clock;
}

std::int64_t LocalUtcOffsetSeconds(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;  // no zone information: treat the clock as UTC
    // Includes daylight saving in force at that moment, so local ticks jump when it starts or
    // ends.
    return local.tm_gmtoff;
}

}  // namespace

std::int64_t TickClock::Now() {
    if (const Clock& clock = TestClock()) return clock();
    // Read once, so that time and offset belong to the same moment.
    const auto now = std::chrono::system_clock::now();
    return FromSystemTime(now, LocalUtcOffsetSeconds(now));
}

void TickClock::SetClockForTests(Clock clock) {
    TestClock() = std::move(clock);
}

std::int64_t TickClock::FromSystemTime(std::chrono::system_clock::time_point moment,
                                       std::int64_t utcOffsetSeconds) {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    const std::int64_t sinceEpoch = std::chrono::duration_cast<Tick>(moment.time_since_epoch()).count();
    // One hour east of UTC adds 3600 * 10,000,000 = 36,000,000,000 ticks.
    return kUnixEpochTicks + sinceEpoch + utcOffsetSeconds * kTicksPerSecond;
}
