// Taking turns with other programs at a file (flock), without waiting for
// ever on a lock that another program keeps.
#pragma once

#include <chrono>

#include "platform/file_status.h"

namespace korvan {

enum class LockKind { Shared, Exclusive };

// How long the game waits for another program's lock before it says that
// the file is in use: long enough for any save to finish, short enough not
// to leave the player in doubt.
inline constexpr std::chrono::milliseconds kLockPatience{3000};

// Locks the open file `fd`, waiting at most `patience` for the locks of
// other programs to go: success once it holds the lock, EWOULDBLOCK when
// another lock still stands in the way at the deadline (the file is in
// use), and any other errno when the file system has no locks to give
// (then there is nobody to take turns with). While it waits, the process's
// signals do what they do: one that ends the game ends it, and one whose
// handler lets the wait go on changes nothing about the deadline. It uses
// SIGALRM for its deadline, and sets any other handling of it aside for the
// span of the wait; one wait at a time.
FileStatus lockWithin(int fd, LockKind kind, std::chrono::milliseconds patience);

}  // namespace korvan
