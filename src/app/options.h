// The command line: which front shows the game and how, where its files are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "language/language.h"

namespace korvan {

enum class Front { Auto, Terminal, Window, Plain };

// The window's pixels: as tall as the VGA monitor showed them (4:3), or square.
enum class PixelAspect { Monitor, Square };

struct Options {
    Front front = Front::Auto;
    std::optional<int> scale;            // --scale N: the window's pixel scale
    std::optional<PixelAspect> aspect;   // --aspect 4:3 or 1:1
    bool integer = false;                // --integer: the window's picture at whole scales only
    bool mute = false;                   // --mute: the window's speaker silent
    bool speak = false;                  // --speak: the window speaks its screens
    bool noDelay = false;                // --no-delay: delays take no time
    std::optional<std::uint64_t> seed;   // --seed N: the random source's seed
    std::optional<std::string> dataDir;  // --data-dir DIR: the world files
    std::optional<std::string> saveDir;  // --save-dir DIR: the saved games
    bool xdgSaveDir = false;             // --save-dir-xdg: saved games in the user's data
    // --colors vga or terminal: the terminal's screen in the VGA colours
    // (24-bit) or in the terminal's own; unset, as the terminal says.
    std::optional<bool> vgaColours;
    // --language sk or en, else as the locale says (languageOfLocale()).
    Language language = Language::Slovak;
};

struct ParsedOptions {
    enum class Action { Run, Help, Version, Error } action = Action::Run;
    Options options;
    // What to print before the action: the help or version text for
    // standard output, the error (one line and the usage) for standard
    // error. UTF-8.
    std::string text;
    // The exit code when the action is not Run: 0 for help and version, 2
    // for an error.
    int exitCode = 0;
};

// The help and the errors come in the language that --language names, else
// in that of `locale` (Slovak for none).
ParsedOptions parseOptions(int argc, char* const argv[], const LocaleVariables& locale = {});

// The front that runs the game when the command line does not choose one:
// the terminal when standard input and output are both terminals, else the
// window when there is a display and the window is built in, else plain
// text. A chosen front is kept.
Front pickFront(Front chosen, bool stdinIsTerminal, bool stdoutIsTerminal, bool haveDisplay,
                bool windowBuiltIn);

}  // namespace korvan
