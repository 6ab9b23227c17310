// The monkey's keys: random keys from a seed of its own, and random numbers
// for the game from the same seed, shared by the tests that play random
// games.
#pragma once

#include <random>
#include <string>

#include "console/keys.h"
#include "platform/platform.h"

namespace korvan::test {

inline constexpr int kKeysPerGame = 400;

class MonkeyRandom : public Random {
public:
    explicit MonkeyRandom(unsigned seed) : engine_(seed) {}
    void seedFromClock() override {}
    int below(int n) override {
        return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

// A random key: mostly commands, arrows and digits, now and then a byte of
// any kind.
inline std::string randomKey(std::mt19937& rng) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // X (the end of the game) is rare, so that games get somewhere.
    static const std::string commands = "hpvocqidwslHPVOCQIDWSL";
    static const std::uint8_t arrows[] = {key::scan::Up, key::scan::Down, key::scan::Left,
                                          key::scan::Right};
    const int kind = pick(1000) / 10;
    if (pick(1000) < 3) return pick(2) ? "x" : "X";
    if (kind < 40) return std::string(1, commands[pick(int(commands.size()))]);
    if (kind < 55) return std::string(1, char('0' + pick(10)));
    if (kind < 65) return pick(2) ? "A" : "B";
    if (kind < 73) return "\r";
    if (kind < 76) return "\x1b";
    if (kind < 92) return std::string{'\0', char(arrows[pick(4)])};
    if (kind < 95) return std::string{'\0', char(pick(256))};
    // Any byte but the slash, so that a typed save name stays in the
    // scratch directory.
    char c;
    do {
        c = char(pick(256));
    } while (c == '/' || c == '\0');
    return std::string(1, c);
}

}  // namespace korvan::test
