// korvan2-bench: the winning walkthrough through the game's real start-up and
// turn loop, many times over, on a front that shows nothing; prints what one
// run costs. Instruction counts come from running this program under
// callgrind (see bench/run.sh), not from the program itself.
//
// usage: korvan2-bench WALKTHROUGH_KEYS WORLD_DIR [RUNS]
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/game.h"
#include "platform/platform.h"
#include "platform/system_probe.h"
#include "play/turn_loop.h"
#include "walkthrough_keys.h"
#include "world/world.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<long> allocatedBytes{0};
std::atomic<long> worldOpens{0};

bool isWorldFile(const char* path) {
    const std::size_t n = std::strlen(path);
    return n >= 4 && std::strcmp(path + n - 4, ".dat") == 0;
}

}  // namespace

// Every allocation of the program is counted.
void* operator new(std::size_t size) {
    ++allocations;
    allocatedBytes += static_cast<long>(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// (What the counting operator new took from malloc goes back to free.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The game's own opens of its files go through here (the game is linked
// into this program), and those of the world's files are counted.
extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (isWorldFile(path)) ++worldOpens;
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

namespace korvan {
namespace {

using namespace std::chrono;

// The keys of a walkthrough file, read as the tests read it.
std::vector<std::string> readKeys(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "korvan2-bench: cannot read " << path << "\n";
        std::exit(1);
    }
    return test::keysOfWalkthrough(in);
}

// A front that shows nothing: keys from the script, time that passes only
// in the game's delays.
class ScriptBackend : public Backend {
public:
    explicit ScriptBackend(const std::vector<std::string>& keys)
        : script_(keys.begin(), keys.end()) {}

    TimePoint now() override { return now_; }
    void wait(const Screen&, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override {
        ++waits;
        if (kind == WaitKind::Delay) {
            if (deadline) now_ = std::max(now_, *deadline);
            return;
        }
        if (script_.empty()) throw std::runtime_error("the keys ran out");
        for (char c : script_.front()) keys.push_back(static_cast<std::uint8_t>(c));
        script_.pop_front();
    }
    void poll(std::deque<std::uint8_t>&) override {}
    void toneOn(double) override {}
    void toneOff() override {}
    void finish(const Screen&, int code) override { exitCode = code; }

    long waits = 0;
    int exitCode = -1;

private:
    std::deque<std::string> script_;
    TimePoint now_{};
};

int run(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: korvan2-bench WALKTHROUGH_KEYS WORLD_DIR [RUNS]\n";
        return 2;
    }
    const std::vector<std::string> keys = readKeys(argv[1]);
    const std::filesystem::path worldDir = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;

    nanoseconds total{};
    long waits = 0;
    const long allocationsBefore = allocations, bytesBefore = allocatedBytes,
               opensBefore = worldOpens;
    for (int i = 0; i < runs; ++i) {
        ScriptBackend front(keys);
        Console console(front);
        SeededRandom random(1);
        LinuxSystemProbe probe;
        Game game(console, World::onlyFrom(worldDir), random, probe);
        const auto start = steady_clock::now();
        try {
            runGame(game);
        } catch (const ProgramExit&) {
        } catch (const std::exception& e) {
            std::cerr << "korvan2-bench: the walkthrough stopped: " << e.what() << "\n";
            return 1;
        }
        total += steady_clock::now() - start;
        if (front.exitCode != 0 || game.s.score != 850) {
            std::cerr << "korvan2-bench: the walkthrough was not won (score " << game.s.score
                      << ")\n";
            return 1;
        }
        waits = front.waits;
    }
    std::printf("walkthrough: %zu keys, %ld waits\n", keys.size(), waits);
    std::printf("  wall time per run:      %.3f ms (mean of %d)\n",
                duration<double, std::milli>(total).count() / runs, runs);
    std::printf("  allocations per run:    %ld (%ld bytes)\n",
                (allocations - allocationsBefore) / runs, (allocatedBytes - bytesBefore) / runs);
    std::printf("  world files opened:     %ld per run\n", (worldOpens - opensBefore) / runs);
    return 0;
}

}  // namespace
}  // namespace korvan

int main(int argc, char* argv[]) { return korvan::run(argc, argv); }
