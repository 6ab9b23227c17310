// The random source of --seed N: the same numbers in every run, so that a
// game played with the same keys goes the same way.
#pragma once

#include <cstdint>
#include <random>

#include "game/platform.h"

namespace korvan {

class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    // The seed was given once for the whole game: the clock has no say.
    void seedFromClock() override {}
    int below(int n) override {
        if (n <= 1) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace korvan
