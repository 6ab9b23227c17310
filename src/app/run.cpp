#include "app/run.h"

#include <exception>

#include "console/console.h"

namespace korvan {

RunEnd runToTheEnd(const std::function<void()>& play) {
    RunEnd end;
    try {
        play();
    } catch (const ProgramExit& e) {
        end.code = e.code;
    } catch (const std::exception& e) {
        end.error = e.what();
    } catch (...) {
        end.error = "Neznáma chyba.";
    }
    return end;
}

}  // namespace korvan
