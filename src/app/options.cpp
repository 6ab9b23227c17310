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
    "  --window          hra v okne s písmom a zvukom DOS-u\n"
    "  --scale N         okno zväčšené N-krát (1 až 64)\n"
    "  --aspect 4:3|1:1  obraz okna ako na monitore VGA (4:3) alebo štvorcové body\n"
    "  --integer         len celé násobky zväčšenia (ostré body, možno čierne okraje)\n"
    "  --mute            okno bez zvuku\n"
    "  --speak           okno hovorí, čo počuje poslucháč (F12 vypne a zapne)\n"
    "  --plain           obyčajný text pre čítačky a skripty; --no-delay bez čakania\n"
    "  --colors vga|terminal farby v termináli: VGA či vlastné (inak podľa COLORTERM)\n"
    "  --seed N          náhodné čísla podľa čísla N (hra sa dá zopakovať)\n"
    "  --data-dir ADR    súbory sveta len z adresára ADR\n"
    "  --save-dir ADR    uložené hry v adresári ADR (inak v aktuálnom adresári)\n"
    "  --save-dir-xdg    uložené hry v $XDG_DATA_HOME/korvan2 (spustenie z ponuky)\n"
    "  --help, --version vypíše tento text alebo verziu\n"
    "Bez volieb beží hra v termináli; bez terminálu v okne, ak je displej, inak ako\n"
    "obyčajný text. Pri --plain z terminálu a pri --speak Ctrl-R zopakuje oznámenie.\n"
    "V okne F11 či Alt+Enter celá obrazovka; zatvorenie na ťahu sa spýta na koniec.\n"
    "Klávesy: šípky chôdza, h hľadaj, p preskúmaj, v vezmi, o použi, c čakaj,\n"
    "q stav, i inventár, d ďalší deň, w pomoc, s ulož hru, l nahraj hru, x koniec.\n"
    "Pri výbere: 1 a 2 – veci na mieste; 3 až 9, 0, A, B – veci pri sebe; Esc – späť.\n"
    "Návratový kód: 0 koniec hry, 1 chyba (dáta, terminál), 2 zlá voľba.\n";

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

enum Opt {
    Help = 256,
    Version,
    Window,
    Plain,
    NoDelay,
    Seed,
    Scale,
    Mute,
    Speak,
    Aspect,
    Integer,
    DataDir,
    SaveDir,
    SaveDirXdg,
    Colors
};

// Why getopt_long turned down `given`: an abbreviation of more than one
// option, a value for an option without one, or a name it does not know.
ParsedOptions refusal(const option* longOptions, const std::string& given) {
    if (given.rfind("--", 0) == 0 && given.size() > 2) {
        const std::string written = given.substr(0, given.find('='));
        const std::string name = written.substr(2);
        int matches = 0;
        const option* exact = nullptr;
        for (const option* o = longOptions; o->name != nullptr; ++o) {
            if (name == o->name) exact = o;
            if (std::string_view(o->name).substr(0, name.size()) == name) ++matches;
        }
        if (exact == nullptr && matches > 1)
            return error("voľba " + written + " nie je jednoznačná");
        if (given.find('=') != std::string::npos && matches > 0)
            return error("voľba " + written + " nechce hodnotu");
    }
    return error("neznáma voľba " + given);
}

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
        {"speak", no_argument, nullptr, Speak},
        {"aspect", required_argument, nullptr, Aspect},
        {"integer", no_argument, nullptr, Integer},
        {"data-dir", required_argument, nullptr, DataDir},
        {"save-dir", required_argument, nullptr, SaveDir},
        {"save-dir-xdg", no_argument, nullptr, SaveDirXdg},
        {"colors", required_argument, nullptr, Colors},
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
        optopt = 0;
        const int c = getopt_long(argc, args.data(), ":", longOptions, nullptr);
        if (c == -1) break;
        // The argument getopt_long has just turned down, as written: a short
        // option by its letter, a long one by the word it has just passed.
        const auto given = [&]() -> std::string {
            if (optopt > 0 && optopt < 256) return std::string{'-', static_cast<char>(optopt)};
            return optind > 0 && optind <= argc ? args[static_cast<std::size_t>(optind - 1)] : "";
        };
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
            case Speak: o.speak = true; break;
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
            case Aspect:
                if (std::string_view(optarg) == "4:3")
                    o.aspect = PixelAspect::Monitor;
                else if (std::string_view(optarg) == "1:1")
                    o.aspect = PixelAspect::Square;
                else
                    return error("voľba --aspect chce 4:3 alebo 1:1, nie '" + std::string(optarg) +
                                 "'");
                break;
            case Integer: o.integer = true; break;
            case DataDir:
                if (*optarg == '\0') return error("voľba --data-dir chce adresár");
                o.dataDir = optarg;
                break;
            case SaveDir:
                if (*optarg == '\0') return error("voľba --save-dir chce adresár");
                o.saveDir = optarg;
                break;
            case SaveDirXdg: o.xdgSaveDir = true; break;
            case Colors:
                if (std::string_view(optarg) == "vga" || std::string_view(optarg) == "terminal")
                    o.vgaColours = std::string_view(optarg) == "vga";
                else
                    return error("voľba --colors chce vga alebo terminal, nie '" +
                                 std::string(optarg) + "'");
                break;
            case ':': return error("voľba " + given() + " chce hodnotu");
            default: return refusal(longOptions, given());
        }
    }
    if (o.saveDir && o.xdgSaveDir)
        return error("voľby --save-dir a --save-dir-xdg sa nedajú spojiť");
    // Only the window speaks.
    if (o.speak && o.front == Front::Plain)
        return error("voľby --speak a --plain sa nedajú spojiť");
    if (o.speak) o.front = Front::Window;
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
