#include "services/Random.h"

namespace tessarok {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Random::Seed(uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

uint32_t Random::Next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

uint32_t Random::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Draws past the largest multiple of bound are thrown away, so every result is
    // equally likely.
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    for (;;) {
        const uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

}  // namespace tessarok
