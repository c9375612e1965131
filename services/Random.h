#pragma once

#include <cstdint>

namespace tessarok {

// The one random generator of a program run: a fixed algorithm (PCG32, XSH RR),
// so that the same seed gives the same game on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t Next();
    // A whole number from 0 to bound - 1; 0 when bound is 0.
    uint32_t Below(uint32_t bound);

    // The whole state, so that a saved game can go on with the same draws.
    uint64_t State() const { return state_; }
    void SetState(uint64_t state) { state_ = state; }

private:
    uint64_t state_ = 0;
};

}  // namespace tessarok
