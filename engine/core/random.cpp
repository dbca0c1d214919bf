/*
 * Produces repeatable pseudo-random numbers: the same seed and the same sequence of calls give the
 * same results. The free functions share the current runtime's source, so a draw in one place
 * shifts what later callers get.
 */
#include "engine/core/random.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

// Successive SplitMix outputs differ, so the state cannot become all zeros, from which the
// generator would yield nothing but zeros.
void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = uint32_t(a); s_[1] = uint32_t(a >> 32); s_[2] = uint32_t(b); s_[3] = uint32_t(b >> 32);
}

uint32_t RandomSource::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0]; s_[3] ^= s_[1]; s_[1] ^= s_[2]; s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Computed in 64 bits because a range such as -2000000000 to 2000000000 has a span that
    // overflows int.
    uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    return int(int64_t(min) + int64_t(NextU32() % span));
}

float RandomSource::Range(float min, float max) {
    // 24 random bits over [0,1] inclusive.
    float t = float(NextU32() >> 8) / float((1u << 24) - 1);
    return min + (max - min) * t;
}

namespace Random {
int Range(int min, int maxExclusive) { return Runtime::Current().random().Range(min, maxExclusive); }
float Range(float min, float max) { return Runtime::Current().random().Range(min, max); }
float value() { return Runtime::Current().random().Value(); }
void InitState(uint64_t seed) { Runtime::Current().random().Seed(seed); }
}  // namespace Random

}  // namespace engine
