// What the game asks of the machine besides the console: random numbers and
// the figures of the system information screen.
#pragma once

#include <cstdint>
#include <random>

namespace korvan {

class Random {
public:
    virtual ~Random() = default;
    // Seeds the generator afresh from the clock.
    virtual void seedFromClock() = 0;
    // A whole number from 0 to n - 1, each equally likely.
    virtual int below(int n) = 0;
};

class ClockRandom : public Random {
public:
    void seedFromClock() override;
    int below(int n) override;

private:
    std::mt19937_64 engine_{};
};

// A random source with a fixed seed, so that a game played with the same
// keys goes the same way every time: seedFromClock() keeps its stream, and
// the numbers do not depend on the standard library's distributions.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    void seedFromClock() override {}
    int below(int n) override;

private:
    std::mt19937_64 engine_;
};

// The figures of the system information screen.
struct SystemFacts {
    int osMajor = 0;
    int osMinor = 0;
    std::uint64_t freeMemory = 0;
    std::uint64_t largestFreeBlock = 0;
    std::uint64_t diskTotal = 0;
    std::uint64_t diskFree = 0;
    enum class Cpu { I8086, I80286, I80386OrLater } cpu = Cpu::I80386OrLater;
    enum class Fpu { None, I8087, I80287, I80387OrLater } fpu = Fpu::I80387OrLater;
};

class SystemProbe {
public:
    virtual ~SystemProbe() = default;
    virtual SystemFacts read() = 0;
};

}  // namespace korvan
