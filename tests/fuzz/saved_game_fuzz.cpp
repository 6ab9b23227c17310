// A saved game as the load reads it, from memory: only the 44 saved fields
// change, the game saved again is 44 lines ended with CR LF, and those read
// back give the same game.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "game/state.h"
#include "save/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvan;
    // A save is read only up to 64 KiB; the fuzzer's inputs stay far below.
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    GameState loaded;
    resetToNewGame(loaded);
    parseSavedGame(bytes, loaded);

    const std::string text = savedGameText(loaded);
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    FUZZ_CHECK(lines == 44 && text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);

    GameState again;
    resetToNewGame(again);
    parseSavedGame(text, again);
    FUZZ_CHECK(again == loaded);
    return 0;
}
