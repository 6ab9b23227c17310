// Reading a file that the game reads whole (a world file, the window's
// state, a saved game): opened without waiting, as a pipe in its place
// would make the open wait for ever; only a regular file, as a device
// could be read without end; and no more than a bound that fits its kind.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/fd.h"
#include "platform/file_status.h"

namespace korvan {

// A file opened for reading, or why not.
struct OpenedFile {
    Fd fd;  // reads blocking once opened
    FileStatus status;
};

// Opens `path` for reading without waiting; anything but a regular file
// (through links, to where they point) is FileStatus::notRegular and is
// closed again.
OpenedFile openRegularFile(const std::filesystem::path& path);

// What was read, or why nothing was.
struct FileBytes {
    std::string bytes;
    FileStatus status;
};

// The whole of the open file `fd` from where it stands, if it holds at
// most `maxBytes`: a longer one is FileStatus::tooLarge, seen by its size
// before anything is read and by one byte more than the bound while it is
// read (a file that grows meanwhile, or one whose size says nothing). A
// failure of the reading keeps the bytes read before it.
FileBytes readAtMost(int fd, std::size_t maxBytes);

// Both: the whole of the regular file `path`, at most `maxBytes`.
FileBytes readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace korvan
