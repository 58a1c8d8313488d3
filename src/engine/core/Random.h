#pragma once
#include <cstdint>

namespace eq {

// The game's one random stream. Seed it for repeatable runs.
class Random {
public:
    // The stream's seed when nothing seeds it.
    static constexpr std::uint32_t kDefaultSeed = 20261223u;
    static void InitState(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
};

}  // namespace eq
