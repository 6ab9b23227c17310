// korvan2 in a web page: the game compiled to WebAssembly, its world data
// packed with it in /data, its saved games in the browser's storage.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/run.h"
#include "browser/browser_backend.h"
#include "browser/browser_probe.h"
#include "browser/page_keys.h"
#include "browser/save_store.h"
#include "console/console.h"
#include "console/kamenicky.h"
#include "game/game.h"
#include "language/language.h"
#include "play/turn_loop.h"
#include "save/save.h"
#include "save/save_file.h"
#include "world/world.h"

EM_JS(void, korvan_start, (const char* keyNames),
      { Module.korvan.start(UTF8ToString(keyNames).split(' ')); });
EM_JS(void, korvan_failed, (const char* message), { Module.korvan.failed(UTF8ToString(message)); });
EM_JS(void, korvan_exited, (int code), { Module.korvan.exited(code); });
// The code of the language the page chose ("sk", "en") into `out`.
EM_JS(void, korvan_language, (char* out, int size),
      { stringToUTF8(Module.korvan.language || 'sk', out, size); });
EM_JS(void, korvan_resume_refused, (const char* message),
      { Module.korvan.resumeRefused(UTF8ToString(message)); });

namespace korvan {
namespace {

// The game while it runs, for the page's questions about saved games.
const Game* gGame = nullptr;

// The game that the page kept, taken over as a load from the title menu
// takes a saved game: play goes on from its turn. Returns only when the
// game's reader refuses it, with the error number.
std::int16_t playOn(Game& game, std::string save) {
    GameState kept = game.s;
    const std::int16_t error = takeSavedGame(game, std::move(save), kept);
    if (error != io::Ok) return error;
    game.s = std::move(kept);
    game.shown.place = 0;
    // The screen as the title menu leaves it for play.
    game.con.resetWindow();
    game.con.textBackground(LightGray);
    game.con.textColor(Black);
    game.con.hideCursor();
    for (;;) runTurn(game);
}

}  // namespace
}  // namespace korvan

// The page's question about a saved game's file of `size` bytes at `bytes`
// (an upload, a game in the list, the kept game): the game's own reader's
// verdict as lines of UTF-8: the error number (0 when a load would take the
// file), the result screen's message for it, then the day, the time and the
// score that the file holds. The text lasts until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvan_read_save(const char* bytes, int size) {
    using namespace korvan;
    static std::string answer;
    if (!gGame) return (answer = std::to_string(io::OtherFailure) + '\n').c_str();  // not yet there
    GameState read = gGame->s;
    const std::int16_t error =
        takeSavedGame(*gGame, std::string(bytes, static_cast<std::size_t>(size)), read);
    answer = std::to_string(error) + '\n';
    if (const auto message = fileErrorMessage(error)) answer += kam::toUtf8(std::string(*message));
    if (error == io::Ok) {
        answer += '\n' + std::to_string(read.day) + '\n' + kam::toUtf8(read.clock) + '\n' +
                  std::to_string(read.score);
    }
    return answer.c_str();
}

// The longest file that the game takes as a saved game, in bytes.
extern "C" EMSCRIPTEN_KEEPALIVE int korvan_save_limit() {
    return static_cast<int>(korvan::kMaxSaveBytes);
}

int main() {
    using namespace korvan;
    // The runtime starts with every permission masked, which would leave a
    // new saved game unreadable after the next load of the page.
    ::umask(022);
    // The game speaks the page's language, in its world.
    char pageLanguage[8] = {};
    korvan_language(pageLanguage, sizeof pageLanguage);
    const Language language = languageOfCode(pageLanguage).value_or(Language::Slovak);
    setEdition(language);
    korvan_start(page::keyNameList().c_str());
    const RunEnd end = runToTheEnd([language] {
        SaveStore saves("/saves", "/data");
        BrowserBackend backend(saves);
        Console console(backend);
        ClockRandom random;
        BrowserSystemProbe probe;
        Game game(console, World::inDirectory(language == Language::Slovak ? "/data" : "/data/en"),
                  random, probe);
        gGame = &game;
        backend.watchProgress([&game] { return savedGameText(game.s); });
        // The title menu, until the player starts or loads a game there or
        // asks the page to go on with the game it kept.
        for (std::optional<std::string> kept;;) {
            try {
                if (!kept) runGame(game);
                const std::int16_t error = playOn(game, std::move(*kept));
                kept.reset();
                const auto message = fileErrorMessage(error);
                korvan_resume_refused(message ? kam::toUtf8(std::string(*message)).c_str()
                                              : std::to_string(error).c_str());
            } catch (ResumeRequest& asked) {
                kept = std::move(asked.save);
            }
        }
    });
    korvan::gGame = nullptr;
    int code = end.code;
    if (!end.error.empty()) {
        korvan_failed(end.error.c_str());
        code = 1;
    }
    korvan_exited(code);
    return code;
}
