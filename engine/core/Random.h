#pragma once
// The one seedable random source of a world. Same seed, same draws, on every machine:
// the ranges are computed here rather than by the standard distributions.
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint64_t NextU64();
    // Integer in [minInclusive, maxExclusive); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    // Double in [0, 1).
    double NextDouble();

private:
    uint64_t seed_ = 0;
    uint64_t s_[4]{};
};

}  // namespace eng
