// How a run that breaks off is told to the player: our own errors as they
// are, the system's in Slovak.
#include "app/run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <future>
#include <new>
#include <stdexcept>
#include <system_error>

#include "console/console.h"

namespace korvan {
namespace {

// Each case throws from inside play and expects runToTheEnd to return normally. A failure is told
// by the error text: the error cases keep code 0, and only ProgramExit carries its own number.
TEST(RunToTheEnd, EveryWayOutBecomesACodeOrAMessage) {
    struct Case {
        const char* what;
        std::function<void()> play;
        int code;
        std::string error;
    };
    // Builds the same refused access under a chosen error category. The expected message has the
    // path and a Slovak reason but not the "cannot open" given here.
    const auto ioError = [](const std::error_category& category) {
        return std::filesystem::filesystem_error("cannot open", "/hry/a.sav",
                                                 std::error_code(EACCES, category));
    };
    // The future error's expected text is computed with the same what() call, since its wording
    // belongs to the standard library. The other messages are fixed Slovak strings.
    const Case cases[] = {
        {"played to the end", [] {}, 0, ""},
        {"the game's own exit", [] { throw ProgramExit{3}; }, 3, ""},
        {"our message", [] { throw std::runtime_error("Výstup hry sa zatvoril."); }, 0,
         "Výstup hry sa zatvoril."},
        {"out of memory", [] { throw std::bad_alloc(); }, 0, "Hre sa minula pamäť."},
        {"a file the system refused", [&] { throw ioError(std::generic_category()); }, 0,
         "Súbor /hry/a.sav sa nedá použiť: chýba oprávnenie na prístup."},
        {"the system refused", [] { throw std::system_error(EMFILE, std::system_category()); }, 0,
         "Hra narazila na chybu systému: hra má otvorených príliš veľa súborov."},
        {"another library's error keeps its words",
         [] { throw std::system_error(std::make_error_code(std::future_errc::no_state)); }, 0,
         std::system_error(std::make_error_code(std::future_errc::no_state)).what()},
        {"anything else", [] { throw 7; }, 0, "Neznáma chyba."},
    };
    for (const Case& c : cases) {
        // An exception escaping from this call would end the test, so the remaining cases would
        // not run.
        const RunEnd end = runToTheEnd(c.play);
        EXPECT_EQ(end.code, c.code) << c.what;
        EXPECT_EQ(end.error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace korvan
