/*
 * Turns the argument vector into a ParsedOptions, printing nothing itself: help, version and error
 * texts are handed back to the caller. parseOptions runs getopt_long over the arguments twice,
 * first only to learn the language and then to fill in the options, so an error standing before
 * --language still comes in the chosen language. The first bad value ends the parse through
 * error(), while most clashes between options wait until the second scan is over. getopt_long
 * keeps its position in globals, so two parses must not run at once. pickFront is a separate later
 * step that settles a front still at Auto.
 */
#include "app/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "language/texts.h"

namespace korvan {

namespace {

// TRANSLATORS: the first line of --help and the last but one of an option's
// error, on the terminal.
// room: 80
std::string_view usageLine() { return "Použitie: korvan2 [VOĽBA]...\n"_m; }

// TRANSLATORS: the help (--help) on the terminal, under "Použitie: korvan2
// [VOĽBA]...": 23 lines at most, of at most 80 characters. The options and
// the keys stay as they are.
// room: 80
// lines: 23
std::string_view helpText() {
    // The literals join into one message before the suffix applies. They already fill the 23 lines
    // allowed, so a new option needs a line freed elsewhere.
    return "Organizácia Korvan 2 - Mestá bez zákonov: textová hra o súkromnom detektívovi,\n"
           "ktorý sleduje ruskú mafiu z Bratislavy až do Moskvy.\n"
           "\n"
           "  --window          hra v okne s písmom a zvukom DOS-u (--mute: bez zvuku)\n"
           "  --scale N         okno zväčšené N-krát (1 až 64)\n"
           "  --aspect 4:3|1:1  obraz okna ako na monitore VGA (4:3) alebo štvorcové body\n"
           "  --integer         len celé násobky zväčšenia (ostré body, možno čierne okraje)\n"
           "  --speak           okno číta nahlas, čo je na obrazovke (F12 vypne a zapne)\n"
           "  --plain           obyčajný text pre čítačky a skripty; --no-delay bez čakania\n"
           "  --colors vga|terminal farby v termináli: VGA či vlastné (inak podľa COLORTERM)\n"
           "  --language sk|en  jazyk hry: slovenčina či angličtina (inak podľa LANG)\n"
           "  --seed N          náhodné čísla podľa čísla N (hra sa dá zopakovať)\n"
           "  --data-dir ADR    súbory sveta len z adresára ADR\n"
           "  --save-dir ADR    uložené hry v adresári ADR (inak v aktuálnom adresári)\n"
           "  --save-dir-xdg    uložené hry v $XDG_DATA_HOME/korvan2 (spustenie z ponuky)\n"
           "  --help, --version vypíše tento text alebo verziu\n"
           "Bez volieb beží hra v termináli; bez terminálu v okne, ak je displej, inak ako\n"
           "obyčajný text. S --plain a --speak Ctrl-R zopakuje, Ctrl-K miesta stručne/celé.\n"
           "V okne F11 či Alt+Enter celá obrazovka; zatvorenie na ťahu sa spýta na koniec.\n"
           "Klávesy: šípky chôdza, h hľadaj, p preskúmaj, v vezmi, o použi, c čakaj,\n"
           "q stav, i inventár, d ďalší deň, w pomoc, s ulož hru, l nahraj hru, x koniec.\n"
           "Pri výbere: 1 a 2 – veci na mieste; 3 až 9, 0, A, B – veci pri sebe; Esc – späť.\n"
           "Návratový kód: 0 koniec hry, 1 chyba (dáta, terminál), 2 zlá voľba.\n"_m;
}

#ifndef KORVAN2_VERSION
// Must be a string literal: the version text joins it to its neighbours at compile time.
#define KORVAN2_VERSION "0"
#endif

// Starts from a fresh ParsedOptions, so the options read so far are dropped. The text is put
// together at once in the edition then in force, so call this while EditionWhileParsing is alive.
// `message` comes without the program's name or a line end.
ParsedOptions error(std::string message) {
    ParsedOptions p;
    p.action = ParsedOptions::Action::Error;
    p.exitCode = 2;
    p.text = "korvan2: " + message + "\n" + std::string(usageLine()) +
             std::string("Viac povie: korvan2 --help\n"_m);
    return p;
}

// The language of the run for as long as the options are read, so that the
// help and the errors come in it; the one before comes back afterwards.
class EditionWhileParsing {
public:
    // before_ takes the old edition in the initialiser, before the body replaces it.
    explicit EditionWhileParsing(Language language) : before_(edition()) { setEdition(language); }
    // Runs on each way out of parseOptions, after the returned text has been built.
    ~EditionWhileParsing() { setEdition(before_); }
    // A copy would set the edition back a second time, perhaps long after the parse.
    EditionWhileParsing(const EditionWhileParsing&) = delete;
    EditionWhileParsing& operator=(const EditionWhileParsing&) = delete;

private:
    Language before_;
};

// A whole number from `low` up, written in decimal, nothing else.
std::optional<std::uint64_t> wholeNumber(const char* s, std::uint64_t low, std::uint64_t high) {
    // strtoull itself would skip leading blanks and take a sign, and "-1" would wrap round to
    // 18446744073709551615. Asking for a digit first shuts these out, along with the empty string.
    if (s == nullptr || *s < '0' || *s > '9') return std::nullopt;
    // strtoull reports overflow only through errno and leaves it alone on success, so an old value
    // must be cleared first.
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s, &end, 10);
    // `end` must have reached the terminator, which refuses "12x". With the limits 1 and 64, "64"
    // passes and "0" and "65" do not.
    if (errno != 0 || *end != '\0' || v < low || v > high) return std::nullopt;
    return v;
}

// The codes start above every character, so they cannot be mistaken for the ':' and '?' that
// getopt_long returns. parseOptions also relies on this to tell a short option's letter in optopt
// from a long option's code.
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
    Colors,
    LanguageOption
};

// Why getopt_long turned down `given`: an abbreviation of more than one
// option, a value for an option without one, or a name it does not know.
ParsedOptions refusal(const option* longOptions, const std::string& given) {
    // Repeats getopt_long's prefix matching to find the reason, since '?' alone does not tell it.
    // A short option, or "--" alone, goes straight to the unknown case.
    if (given.rfind("--", 0) == 0 && given.size() > 2) {
        // "--mute=1" gives written "--mute" and name "mute". Without '=' find returns npos, and
        // substr keeps the whole word.
        const std::string written = given.substr(0, given.find('='));
        const std::string name = written.substr(2);
        int matches = 0;
        const option* exact = nullptr;
        for (const option* o = longOptions; o->name != nullptr; ++o) {
            if (name == o->name) exact = o;
            if (std::string_view(o->name).substr(0, name.size()) == name) ++matches;
        }
        // "--s" begins seed, scale, speak, save-dir and save-dir-xdg, five matches, so it is
        // ambiguous. "save-dir" also begins save-dir-xdg, but a name written in full counts as
        // exact and is not.
        if (exact == nullptr && matches > 1)
            return error(fill("voľba {option} nie je jednoznačná"_m, {{"option", written}}));
        // Ambiguity is ruled out by now, so a match with '=' in the word means that the option
        // takes no value.
        if (given.find('=') != std::string::npos && matches > 0)
            return error(fill("voľba {option} nechce hodnotu"_m, {{"option", written}}));
    }
    return error(fill("neznáma voľba {option}"_m, {{"option", given}}));
}

}  // namespace

// The order of the steps matters: the language is settled before anything can be refused, and help
// or version is answered only when the whole line is valid.
ParsedOptions parseOptions(int argc, char* const argv[], const LocaleVariables& locale) {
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
        {"language", required_argument, nullptr, LanguageOption},
        {nullptr, 0, nullptr, 0},
    };
    ParsedOptions p;
    Options& o = p.options;
    bool help = false;
    bool version = false;
    // getopt_long keeps its place in globals: start afresh, and say nothing
    // of its own (its messages are English).
    opterr = 0;
    // getopt_long may reorder the pointers it is given, so it works on a copy and the caller's
    // array stays as it was. The null at the end keeps the form of an argv.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);

    // The language first, wherever it stands: the rest is said in it. A
    // wrong one is said in the language of the locale.
    o.language = languageOfLocale(locale);
    std::optional<std::string> languageGiven;
    optind = 0;
    // Errors are passed over here, as the second scan meets them again. Of several --language
    // options the last one counts. The leading ':' in the option string makes a missing value come
    // back as ':' instead of '?', and no letters follow it because there are no short options.
    for (int c; (c = getopt_long(argc, args.data(), ":", longOptions, nullptr)) != -1;)
        if (c == LanguageOption) languageGiven = optarg;
    // Must live until the function returns, as the texts below are built under it. The setEdition
    // further down does not touch the edition it remembers, so the caller's own still comes back.
    EditionWhileParsing inLanguage(o.language);
    if (languageGiven) {
        const auto chosen = languageOfCode(*languageGiven);
        if (!chosen)
            return error(fill("voľba --language chce sk alebo en, nie '{value}'"_m,
                              {{"value", *languageGiven}}));
        o.language = *chosen;
        setEdition(o.language);
    }

    // The first scan left its position at the end; without this the second would see no options.
    optind = 0;
    for (;;) {
        // The first scan may have left an option's letter or code here, which given() would then
        // report for a different argument.
        optopt = 0;
        const int c = getopt_long(argc, args.data(), ":", longOptions, nullptr);
        if (c == -1) break;
        // The argument getopt_long has just turned down, as written: a short
        // option by its letter, a long one by the word it has just passed.
        const auto given = [&]() -> std::string {
            // "-x" leaves the letter in optopt. "--seed" without a value leaves Seed, 261, which
            // is no letter, so the word itself is taken.
            if (optopt > 0 && optopt < 256) return std::string{'-', static_cast<char>(optopt)};
            return optind > 0 && optind <= argc ? args[static_cast<std::size_t>(optind - 1)] : "";
        };
        switch (c) {
            case Help: help = true; break;
            case Version: version = true; break;
            case Window:
            case Plain: {
                const Front f = c == Window ? Front::Window : Front::Plain;
                // Repeating the same front is allowed; only the other one clashes. --speak has not
                // set a front yet, so it cannot cause this error.
                if (o.front != Front::Auto && o.front != f)
                    return error(std::string("voľby --window a --plain sa nedajú spojiť"_m));
                o.front = f;
                break;
            }
            case NoDelay: o.noDelay = true; break;
            case Mute: o.mute = true; break;
            case Speak: o.speak = true; break;
            case Seed: {
                // The full 64-bit range counts, 0 included; 18446744073709551616 overflows and is
                // refused.
                const auto v = wholeNumber(optarg, 0, UINT64_MAX);
                if (!v)
                    return error(
                        fill("voľba --seed chce celé číslo, nie '{value}'"_m, {{"value", optarg}}));
                o.seed = *v;
                break;
            }
            case Scale: {
                // The upper limit also makes the cast to int below lossless.
                const auto v = wholeNumber(optarg, 1, 64);
                if (!v)
                    return error(fill("voľba --scale chce celé číslo od 1 do 64, nie '{value}'"_m,
                                      {{"value", optarg}}));
                o.scale = static_cast<int>(*v);
                break;
            }
            case Aspect:
                if (std::string_view(optarg) == "4:3")
                    o.aspect = PixelAspect::Monitor;
                else if (std::string_view(optarg) == "1:1")
                    o.aspect = PixelAspect::Square;
                else
                    return error(fill("voľba --aspect chce 4:3 alebo 1:1, nie '{value}'"_m,
                                      {{"value", optarg}}));
                break;
            case Integer: o.integer = true; break;
            case DataDir:
                // "--data-dir=" satisfies getopt_long with an empty value, so that case has to be
                // caught here.
                if (*optarg == '\0') return error(std::string("voľba --data-dir chce adresár"_m));
                o.dataDir = optarg;
                break;
            case SaveDir:
                if (*optarg == '\0') return error(std::string("voľba --save-dir chce adresár"_m));
                o.saveDir = optarg;
                break;
            case SaveDirXdg: o.xdgSaveDir = true; break;
            case Colors:
                // Three states: true for vga, false for terminal, and unset when the option is
                // absent.
                if (std::string_view(optarg) == "vga" || std::string_view(optarg) == "terminal")
                    o.vgaColours = std::string_view(optarg) == "vga";
                else
                    return error(fill("voľba --colors chce vga alebo terminal, nie '{value}'"_m,
                                      {{"value", optarg}}));
                break;
            case LanguageOption: break;  // read above
            case ':': return error(fill("voľba {option} chce hodnotu"_m, {{"option", given()}}));
            // '?' ends up here, and refusal works out which of its causes applies.
            default: return refusal(longOptions, given());
        }
    }
    // Checked after the scan, so that the order of the two options makes no difference.
    if (o.saveDir && o.xdgSaveDir)
        return error(std::string("voľby --save-dir a --save-dir-xdg sa nedajú spojiť"_m));
    // Only the window speaks.
    if (o.speak && o.front == Front::Plain)
        return error(std::string("voľby --speak a --plain sa nedajú spojiť"_m));
    // The front is Auto or Window by now. Setting it makes pickFront keep the window even in a
    // terminal.
    if (o.speak) o.front = Front::Window;
    if (optind < argc)
        return error(fill("nečakaný argument {argument}"_m, {{"argument", argv[optind]}}));
    // Help wins when both are given. The exit code stays at its default of 0.
    if (help) {
        p.action = ParsedOptions::Action::Help;
        p.text = std::string(usageLine()) + std::string(helpText());
    } else if (version) {
        p.action = ParsedOptions::Action::Version;
        p.text = "korvan2 " KORVAN2_VERSION "\n";
    }
    return p;
}

Front pickFront(Front chosen, bool stdinIsTerminal, bool stdoutIsTerminal, bool haveDisplay,
                bool windowBuiltIn) {
    // The caller may pass a front through unconditionally; a chosen Window is returned even
    // without a display.
    if (chosen != Front::Auto) return chosen;
    // One redirected stream is enough to rule out the terminal. With input from a file, a display
    // and the window built in, the answer is Window, not Plain.
    if (stdinIsTerminal && stdoutIsTerminal) return Front::Terminal;
    if (haveDisplay && windowBuiltIn) return Front::Window;
    return Front::Plain;
}

}  // namespace korvan
