// The saved-game file: its 44 lines, reading and writing it, and the error
// numbers that the result screen shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/state.h"

namespace korvan {

// Error numbers of the result screen. 2, 3, 5, 100, 101, 150, 152, 154 and
// 158 are the disk's own; the game adds two of its own above them, which
// never clash with a system number.
namespace io {
inline constexpr std::int16_t Ok = 0;
inline constexpr std::int16_t FileNotFound = 2;
inline constexpr std::int16_t PathNotFound = 3;
inline constexpr std::int16_t AccessDenied = 5;
inline constexpr std::int16_t DiskRead = 100;
inline constexpr std::int16_t DiskWrite = 101;
inline constexpr std::int16_t WriteProtected = 150;
inline constexpr std::int16_t DriveNotReady = 152;
inline constexpr std::int16_t CrcError = 154;
inline constexpr std::int16_t SectorNotFound = 158;
// Any failure of the file system that none of the numbers above describes.
inline constexpr std::int16_t OtherFailure = 200;
// A saved game whose location the world data lack: loading it would end
// the game at the next turn, so it is refused.
inline constexpr std::int16_t DamagedFile = 201;
}  // namespace io

// The 44 lines of a saved game, each ended with CR LF.
std::string savedGameText(const GameState& s);

// The 44 lines of the bytes of a saved game into the saved fields of `s`,
// as a load takes them from its file; the other fields are left alone.
void parseSavedGame(std::string bytes, GameState& s);

// Reads the 44 lines from `file` into the saved fields of `s`; the other
// fields are left alone. Only a regular file of at most 64 KiB is read;
// anything else (a directory, a device, a pipe, a longer file) is refused
// as access denied. Returns an error number (io::Ok on success); on a
// failure `s` is left as it was.
std::int16_t readSavedGame(const std::filesystem::path& file, GameState& s);

// Writes `bytes` as the whole new contents of `file` (through a link, to
// where it points), complete and flushed to the disk before it reports
// success. Where nothing is lost by it, a new file replaces the old one by
// a rename, so a failure leaves the old save as it was and no temporary
// file remains; where a rename would lose something (a directory that the
// player cannot write, a save with other links or of another owner) the
// file is written in place and keeps its owner, mode, links and
// attributes. Temporary files of saves that died midway are removed.
// Returns an error number (io::Ok on success).
std::int16_t writeSavedGame(const std::filesystem::path& file, const std::string& bytes);

// The error number of a failed file operation on `file`, from its errno.
std::int16_t ioErrorOf(int err, const std::filesystem::path& file, bool writing);

}  // namespace korvan
