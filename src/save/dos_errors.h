// The error numbers of the result screen, as the disk's services of DOS
// numbered them, and the mapping of a failed file operation to them.
#pragma once

#include <cstdint>
#include <filesystem>

namespace korvan {

// Error numbers of the result screen. 2, 3, 5, 100, 101, 150, 152, 154 and
// 158 are the disk's own; the game adds two of its own above them, which
// never clash with a system number.
namespace io {
// Not an error of the result screen: the player closed the game's window
// while typing the file's name, so nothing was read or written.
inline constexpr std::int16_t GivenUp = -1;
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

// The error number of a failed file operation on `file`, from its errno.
std::int16_t ioErrorOf(int err, const std::filesystem::path& file, bool writing);

}  // namespace korvan
