// korvan2 in a web page: the game compiled to WebAssembly, its world data
// packed with it in /data, its saved games in the browser's storage.
#include <emscripten.h>
#include <sys/stat.h>

#include <exception>
#include <string>

#include "app/run.h"
#include "browser/browser_backend.h"
#include "browser/browser_probe.h"
#include "browser/page_keys.h"
#include "browser/save_store.h"
#include "console/console.h"
#include "game/game.h"
#include "play/turn_loop.h"
#include "save/save_file.h"
#include "world/world.h"

EM_JS(void, korvan_start, (const char* keyNames),
      { Module.korvan.start(UTF8ToString(keyNames).split(' ')); });
EM_JS(void, korvan_failed, (const char* message), { Module.korvan.failed(UTF8ToString(message)); });
EM_JS(void, korvan_exited, (int code), { Module.korvan.exited(code); });

int main() {
    using namespace korvan;
    // The runtime starts with every permission masked, which would leave a
    // new saved game unreadable after the next load of the page.
    ::umask(022);
    korvan_start(page::keyNameList().c_str());
    const RunEnd end = runToTheEnd([] {
        SaveStore saves("/saves", "/data");
        BrowserBackend backend(saves);
        Console console(backend);
        ClockRandom random;
        BrowserSystemProbe probe;
        Game game(console, World::inDirectory("/data"), random, probe);
        backend.watchProgress([&game] { return savedGameText(game.s); });
        runGame(game);
    });
    int code = end.code;
    if (!end.error.empty()) {
        korvan_failed(end.error.c_str());
        code = 1;
    }
    korvan_exited(code);
    return code;
}
