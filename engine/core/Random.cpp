/*
 * Draws integers and floats from one seeded 64-bit Mersenne Twister. A repeatable run needs the
 * same draws in the same order, not just the same seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    generator_.seed(seed);
}

int Random::Range(int a, int b) {
    // Equal bounds return without advancing the generator.
    if (a == b) return a;
    if (a < b) {
        std::uniform_int_distribution<long long> d(a, static_cast<long long>(b) - 1);
        return static_cast<int>(d(generator_));
    }
    // Range(5, 2) draws from 3, 4 and 5.
    std::uniform_int_distribution<long long> d(static_cast<long long>(b) + 1, a);
    return static_cast<int>(d(generator_));
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    // Draw on a closed grid so that both ends can come up.
    constexpr std::uint64_t kSteps = (1ull << 24);
    // The grid has 2^24 + 1 points, and a float holds each of those integers exactly.
    std::uniform_int_distribution<std::uint64_t> d(0, kSteps);
    const float t = static_cast<float>(d(generator_)) / static_cast<float>(kSteps);
    return a + (b - a) * t;
}

}  // namespace engine
