// The saved-game file: its 44 lines, reading and writing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/state.h"
#include "save/dos_errors.h"

namespace korvan {

// The longest file that is read as a saved game. A save is 44 lines of at
// most 255 characters, 11 KB at the very most; a longer file is not a save.
inline constexpr std::size_t kMaxSaveBytes = 64 * 1024;

// The 44 lines of a saved game, each ended with CR LF.
std::string savedGameText(const GameState& s);

// The 44 lines of the bytes of a saved game into `s`, as a load takes them
// from its file.
void parseSavedGame(std::string bytes, GameState& s);

// Reads the 44 lines from `file` into `s`. Only a regular file of at most 64 KiB is read;
// anything else (a directory, a device, a pipe, a longer file) is refused
// as access denied. Returns an error number (io::Ok on success); on a
// failure `s` is left as it was.
std::int16_t readSavedGame(const std::filesystem::path& file, GameState& s);

// Writes `bytes` as the whole new contents of `file` (through a link, to
// where it points), complete and flushed to the disk before it reports
// success (see writeDurably); the temporary files are ".korvan2-save-" and
// six letters or digits (and a "~").
// Returns an error number (io::Ok on success).
std::int16_t writeSavedGame(const std::filesystem::path& file, const std::string& bytes);

}  // namespace korvan
