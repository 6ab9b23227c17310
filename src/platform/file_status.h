// How an operation on a file ended: success, or why it failed.
#pragma once

#include <cerrno>

namespace korvan {

class [[nodiscard]] FileStatus {
public:
    // Why it failed.
    enum class Failure {
        None,        // it did not: success
        System,      // the system refused: errnum() says why
        NotRegular,  // the name is a directory, a device, a pipe or a socket: left alone
        TooLarge,    // longer than a file of its kind can be: not read
    };

    static FileStatus success() { return FileStatus(Failure::None, 0); }
    // The errno of a failed call (an errno of 0 counts as EIO: a failure
    // never reads as success).
    static FileStatus systemError(int errnum) {
        return FileStatus(Failure::System, errnum != 0 ? errnum : EIO);
    }
    static FileStatus notRegular() { return FileStatus(Failure::NotRegular, 0); }
    static FileStatus tooLarge() { return FileStatus(Failure::TooLarge, 0); }

    bool ok() const { return failure_ == Failure::None; }
    Failure failure() const { return failure_; }
    // The system's errno for Failure::System, else 0.
    int errnum() const { return errnum_; }

    friend bool operator==(const FileStatus&, const FileStatus&) = default;

private:
    FileStatus(Failure failure, int errnum) : failure_(failure), errnum_(errnum) {}
    Failure failure_;
    int errnum_;
};

}  // namespace korvan
