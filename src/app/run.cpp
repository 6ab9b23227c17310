#include "app/run.h"

#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include "console/console.h"
#include "language/system_reason.h"
#include "language/texts.h"

namespace korvan {

namespace {

// An error number of the system, rather than of some library's own kind.
bool systemsOwn(const std::error_code& code) {
    return code.category() == std::system_category() || code.category() == std::generic_category();
}

}  // namespace

RunEnd runToTheEnd(const std::function<void()>& play) {
    RunEnd end;
    try {
        play();
    } catch (const ProgramExit& e) {
        end.code = e.code;
    } catch (const std::bad_alloc&) {
        end.error = "Hre sa minula pamäť."_m;
    } catch (const std::filesystem::filesystem_error& e) {
        // The library's message is English; the number says it in ours.
        end.error =
            systemsOwn(e.code())
                ? withReason(fill("Súbor {file} sa nedá použiť"_m, {{"file", e.path1().string()}}),
                             e.code().value())
                : e.what();
    } catch (const std::system_error& e) {
        end.error = systemsOwn(e.code())
                        ? withReason("Hra narazila na chybu systému"_m, e.code().value())
                        : e.what();
    } catch (const std::exception& e) {
        end.error = e.what();
    } catch (...) {
        end.error = "Neznáma chyba."_m;
    }
    return end;
}

}  // namespace korvan
