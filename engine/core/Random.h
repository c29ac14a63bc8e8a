#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one source of random draws, so a whole run is reproducible from its seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t SeedValue() const { return seed_; }

    // Integer draw: a included, b excluded. With a > b it yields a value in (b, a];
    // with a == b it yields a.
    int Range(int a, int b);
    // Float draw with both ends included (in either order).
    float Range(float a, float b);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    // Uniform in [0, n), n > 0.
    std::uint64_t Below(std::uint64_t n);

    std::uint64_t seed_ = 0;
    std::mt19937_64 generator_;
};

}  // namespace engine
