#pragma once
#include <cstdint>

namespace engine {

// Seedable pseudo-random source (xoshiro128**). The runtime owns one; game code uses `Random`.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, max] inclusive.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint32_t s_[4] = {};
};

// Facade over the current runtime's random source.
namespace Random {
int Range(int min, int maxExclusive);
float Range(float min, float max);
float value();
void InitState(uint64_t seed);
}  // namespace Random

}  // namespace engine
