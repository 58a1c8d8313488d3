#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

// Points in time as saved progress keeps them: 100-nanosecond ticks since midnight of 1 January of
// year 1 (proleptic Gregorian calendar) on the device's local clock.
class TickClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    // 1970-01-01 00:00 in ticks.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // The local time now, from the device or from the clock a test set.
    static std::int64_t Now();

    using Clock = std::function<std::int64_t()>;
    // Replaces the device clock; an empty clock restores it.
    static void SetClockForTests(Clock clock);

    // A moment of the system clock seen in a zone `utcOffsetSeconds` east of UTC.
    static std::int64_t FromSystemTime(std::chrono::system_clock::time_point moment,
                                       std::int64_t utcOffsetSeconds);
};
