#include "app/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace korvan {

namespace {

constexpr const char* kUsage = "Použitie: korvan2 [VOĽBA]...\n";

constexpr const char* kHelp =
    "Organizácia Korvan 2 - Mestá bez zákonov: textová hra o súkromnom detektívovi,\n"
    "ktorý sleduje ruskú mafiu z Bratislavy až do Moskvy.\n"
    "\n"
    "Voľby:\n"
    "  --window          hra v okne s písmom a zvukom DOSu\n"
    "  --scale N         okno zväčšené N-krát\n"
    "  --mute            okno bez zvuku\n"
    "  --plain           hra ako obyčajný text (pre čítačky obrazovky a skripty)\n"
    "  --no-delay        pri --plain bez čakania\n"
    "  --seed N          náhoda od čísla N\n"
    "  --data-dir ADR    súbory sveta len z adresára ADR\n"
    "  --save-dir ADR    uložené hry v adresári ADR\n"
    "  --help            vypíše tento text\n"
    "  --version         vypíše verziu\n";

#ifndef KORVAN2_VERSION
#define KORVAN2_VERSION "0"
#endif

ParsedOptions error(std::string message) {
    ParsedOptions p;
    p.action = ParsedOptions::Action::Error;
    p.exitCode = 2;
    p.text = "korvan2: " + message + "\n" + kUsage + "Viac povie: korvan2 --help\n";
    return p;
}

// A whole number from `low` up, written in decimal, nothing else.
std::optional<std::uint64_t> wholeNumber(const char* s, std::uint64_t low, std::uint64_t high) {
    if (s == nullptr || *s < '0' || *s > '9') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s, &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return std::nullopt;
    return v;
}

enum Opt { Help = 256, Version, Window, Plain, NoDelay, Seed, Scale, Mute, DataDir, SaveDir };

}  // namespace

ParsedOptions parseOptions(int argc, char* const argv[]) {
    static const option longOptions[] = {
        {"help", no_argument, nullptr, Help},
        {"version", no_argument, nullptr, Version},
        {"window", no_argument, nullptr, Window},
        {"plain", no_argument, nullptr, Plain},
        {"no-delay", no_argument, nullptr, NoDelay},
        {"seed", required_argument, nullptr, Seed},
        {"scale", required_argument, nullptr, Scale},
        {"mute", no_argument, nullptr, Mute},
        {"data-dir", required_argument, nullptr, DataDir},
        {"save-dir", required_argument, nullptr, SaveDir},
        {nullptr, 0, nullptr, 0},
    };
    ParsedOptions p;
    Options& o = p.options;
    bool help = false;
    bool version = false;
    // getopt_long keeps its place in globals: start afresh, and say nothing
    // of its own (its messages are English).
    optind = 0;
    opterr = 0;
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    for (;;) {
        const int previous = optind == 0 ? 1 : optind;
        const int c = getopt_long(argc, args.data(), ":", longOptions, nullptr);
        if (c == -1) break;
        const std::string given = previous < argc ? args[static_cast<std::size_t>(previous)] : "";
        switch (c) {
            case Help: help = true; break;
            case Version: version = true; break;
            case Window:
            case Plain: {
                const Front f = c == Window ? Front::Window : Front::Plain;
                if (o.front != Front::Auto && o.front != f)
                    return error("voľby --window a --plain sa nedajú spojiť");
                o.front = f;
                break;
            }
            case NoDelay: o.noDelay = true; break;
            case Mute: o.mute = true; break;
            case Seed: {
                const auto v = wholeNumber(optarg, 0, UINT64_MAX);
                if (!v)
                    return error("voľba --seed chce celé číslo, nie '" + std::string(optarg) + "'");
                o.seed = *v;
                break;
            }
            case Scale: {
                const auto v = wholeNumber(optarg, 1, 64);
                if (!v)
                    return error("voľba --scale chce celé číslo od 1 do 64, nie '" +
                                 std::string(optarg) + "'");
                o.scale = static_cast<int>(*v);
                break;
            }
            case DataDir:
                if (*optarg == '\0') return error("voľba --data-dir chce adresár");
                o.dataDir = optarg;
                break;
            case SaveDir:
                if (*optarg == '\0') return error("voľba --save-dir chce adresár");
                o.saveDir = optarg;
                break;
            case ':': return error("voľba " + given + " chce hodnotu");
            default: return error("neznáma voľba " + given);
        }
    }
    if (optind < argc) return error("nečakaný argument " + std::string(argv[optind]));
    if (help) {
        p.action = ParsedOptions::Action::Help;
        p.text = std::string(kUsage) + kHelp;
    } else if (version) {
        p.action = ParsedOptions::Action::Version;
        p.text = "korvan2 " KORVAN2_VERSION "\n";
    }
    return p;
}

Front pickFront(Front chosen, bool stdinIsTerminal, bool stdoutIsTerminal, bool haveDisplay,
                bool windowBuiltIn) {
    if (chosen != Front::Auto) return chosen;
    if (stdinIsTerminal && stdoutIsTerminal) return Front::Terminal;
    if (haveDisplay && windowBuiltIn) return Front::Window;
    return Front::Plain;
}

}  // namespace korvan
