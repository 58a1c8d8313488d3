#include "engine/core/Random.h"

#include <random>

namespace eq {
namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(Random::kDefaultSeed);
    return engine;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // 64 bits of randomness make the modulo bias negligible for any int span.
    const std::uint64_t bits = (static_cast<std::uint64_t>(Engine()()) << 32) | Engine()();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::value() {
    // 2^24 + 1 steps so that both 0 and 1 can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(Engine()() % (kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace eq
