#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace engine {

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    generator_.seed(seed);
}

// By hand, not with the standard distributions: those are free to map the
// generator's numbers differently in each standard library, and a run must
// draw the same numbers in every build (the browser's included) to replay there.
std::uint64_t Random::Below(std::uint64_t n) {
    // Numbers under 2^64 mod n would make the low values likelier: drawn again.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        const std::uint64_t x = generator_();
        if (x >= threshold) return x % n;
    }
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a < b)
        return static_cast<int>(
            a + static_cast<long long>(Below(static_cast<std::uint64_t>(static_cast<long long>(b) - a))));
    return static_cast<int>(static_cast<long long>(b) + 1 +
                            static_cast<long long>(Below(static_cast<std::uint64_t>(static_cast<long long>(a) - b))));
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    // Draw on a closed grid so that both ends can come up.
    constexpr std::uint64_t kSteps = (1ull << 24);
    const float t = static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
    return a + (b - a) * t;
}

}  // namespace engine
