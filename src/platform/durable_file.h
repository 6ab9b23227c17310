// Writing a file so that it survives a crash: the whole new contents or the
// old ones, never a part, flushed to the disk before success is reported.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/file_status.h"

namespace korvan {

// How a durable write ended, and on which file.
struct DurableWrite {
    std::filesystem::path target;  // the file written: the name, or where its links lead
    FileStatus status;             // success, or why the file was left as it was
};

// Writes `bytes` as the whole new contents of `file` (through a link, to
// where it points), complete and flushed to the disk before it reports
// success. Where nothing is lost by it, a new file replaces the old one by
// a rename, so a failure leaves the old file as it was and no temporary
// file remains; where a rename would lose something (a directory that the
// user cannot write, a file with other links or of another owner) the file
// is written in place and keeps its owner, mode, links and attributes; it
// is then locked (flock, exclusive) until complete, so that writers take
// turns and a reader that takes a shared lock never sees a part, and a
// write in place that fails leaves the old contents as they were.
// A device, a pipe or a socket is not written (FileStatus::notRegular), nor
// is a directory (EISDIR).
// Temporary files are named `tempPrefix` and six letters or digits (and a
// "~" on one named only once complete); those of writes that died midway
// are removed by the next write in the directory. While it writes, a file-size
// limit fails the write (EFBIG) instead of ending the program by SIGXFSZ.
DurableWrite writeDurably(const std::filesystem::path& file, std::string_view bytes,
                          std::string_view tempPrefix);

}  // namespace korvan
