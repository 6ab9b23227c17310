// korvan2: the game, in a terminal or whichever front the command line or
// the surroundings choose.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/places.h"
#include "app/run.h"
#include "console/console.h"
#include "game/game.h"
#include "language/language.h"
#include "language/system_reason.h"
#include "language/texts.h"
#include "plain/plain.h"
#include "platform/system_probe.h"
#include "play/turn_loop.h"
#include "terminal/terminal.h"
#include "tty/locale_text.h"
#include "tty/terminfo.h"
#include "window/display.h"
#include "world/world.h"
#ifdef KORVAN2_HAVE_WINDOW
#include "window/loader.h"
#endif

namespace {

#ifdef KORVAN2_HAVE_WINDOW
// Hangs on the same macro as the Window case in openFront, so what pickFront is told about the
// window agrees with what openFront can open.
constexpr bool kWindowBuiltIn = true;
#else
constexpr bool kWindowBuiltIn = false;
#endif

// The front that shows the game.
std::unique_ptr<korvan::Backend> openFront(korvan::Front front, const korvan::Options& options) {
    using korvan::Front;
    switch (front) {
        case Front::Window:
#ifdef KORVAN2_HAVE_WINDOW
        {
            korvan::WindowSettings settings{options.scale, options.mute, std::nullopt,
                                            options.integer};
            // Without an aspect option, settings.aspect stays nullopt, which keeps "not chosen"
            // apart from both named shapes.
            if (options.aspect)
                settings.aspect = *options.aspect == korvan::PixelAspect::Square
                                      ? korvan::window::Aspect::Square
                                      : korvan::window::Aspect::Monitor;
            settings.speak = options.speak;
            settings.language = options.language;
            return korvan::openWindowModule(settings);
        }
#else
            // In either build this case ends in a return or a throw, so control does not fall
            // through to Plain.
            throw std::runtime_error(std::string("Táto hra je zostavená bez okna."_m));
#endif
        case Front::Plain: {
            korvan::PlainSetup setup;
            setup.noDelay = options.noDelay;
            return korvan::openPlain(setup);
        }
        // Auto shares the terminal's path, so a front left undecided still opens something.
        case Front::Auto:
        case Front::Terminal: break;
    }
    // An explicit colour option wins over COLORTERM, though the variable is looked up either way,
    // because value_or evaluates its argument first.
    return korvan::openTerminal(
        options.vgaColours.value_or(korvan::saysTrueColour(std::getenv("COLORTERM"))));
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace korvan;
    // A C++ program starts in the "C" locale; this takes up the user's own before any text is
    // converted for output.
    std::setlocale(LC_ALL, "");
    const ParsedOptions parsed = parseOptions(argc, argv, LocaleVariables::ofProcess());
    // Everything from here on is said in the language of the run.
    setEdition(parsed.options.language);
    switch (parsed.action) {
        case ParsedOptions::Action::Run: break;
        case ParsedOptions::Action::Help:
        case ParsedOptions::Action::Version: {
            // Cleared so that an errno left by an earlier call is not reported as the reason for a
            // failed write.
            errno = 0;
            std::fputs(tty::inLocale(parsed.text).c_str(), stdout);
            // Output is buffered, so a full disk may show only at the flush; ferror also catches a
            // failure from the fputs before it. With stdout on /dev/full, the flush fails with
            // ENOSPC, that reason goes to stderr and the exit code is 1.
            if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
            // EIO stands in when the stream failed without setting errno.
            const int error = errno != 0 ? errno : EIO;
            std::fprintf(
                stderr, "korvan2: %s\n",
                tty::inLocale(withReason("Na štandardný výstup sa nedá zapisovať"_m, error))
                    .c_str());
            return 1;
        }
        case ParsedOptions::Action::Error:
            std::fputs(tty::inLocale(parsed.text).c_str(), stderr);
            return parsed.exitCode;
    }
    const Options& options = parsed.options;
    // The two streams are tested apart, since either may be redirected alone: with output piped
    // from a terminal session the arguments are true, then false.
    Front front = pickFront(options.front, isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1,
                            korvan::window::namesDesktopDisplay(), kWindowBuiltIn);
    // A terminal that cannot place the cursor (TERM=dumb, a hard copy) gets
    // the game as plain text, and a word on why.
    if (front == Front::Terminal && !tty::terminalPlacesCursor()) {
        // Must happen before the lambda below runs, which captures front by reference and opens
        // whatever it then holds.
        front = Front::Plain;
        const char* term = std::getenv("TERM");
        std::fprintf(
            stderr, "korvan2: %s\n",
            tty::inLocale(fill("Terminál bez presúvania kurzora (TERM={term}): hra beží ako "
                               "obyčajný text, ako s voľbou --plain."_m,
                               {{"term", term ? term : ""}}))
                .c_str());
    }
    const RunEnd end = runToTheEnd([&] {
        // The world and the save directory are prepared before the front opens, so a failure in
        // either comes while the normal screen is still in place.
        World world = worldFor(options);
        const std::filesystem::path saveDir = prepareSaveDir(options, Environment::ofProcess());
        // The front is given back when this is left, however it is left, so
        // that an error message lands on the normal screen.
        std::unique_ptr<Backend> backend = openFront(front, options);
        // Locals are destroyed in reverse order, so game goes before console, and console before
        // the backend it was built on.
        Console console(*backend);
        ClockRandom clockRandom;
        std::optional<SeededRandom> seededRandom;
        // Tests whether a seed was given, not its value, so a seed of 0 also selects the seeded
        // generator.
        if (options.seed) seededRandom.emplace(*options.seed);
        // The cast gives both branches the common type Random&; the two classes alone would not
        // combine in one conditional. The reference points at a local, so both generators are
        // declared outside any inner block.
        Random& random = seededRandom ? static_cast<Random&>(*seededRandom) : clockRandom;
        LinuxSystemProbe probe;
        Game game(console, world, random, probe);
        // Set before runGame, so the directory is in place from the first turn.
        game.saveDir = saveDir;
        runGame(game);
    });
    // An error takes precedence over end.code: its text goes to stderr and the exit code is 1.
    if (!end.error.empty()) {
        std::fprintf(stderr, "korvan2: %s\n", tty::inLocale(end.error).c_str());
        return 1;
    }
    return end.code;
}
