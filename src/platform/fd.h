// An open file descriptor that closes itself.
#pragma once

namespace korvan {

// A file descriptor, closed at the end of its scope unless closed before;
// it moves, and is never copied.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd();
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes it now: 0, or the errno of a failed close.
    int close();

private:
    int fd_ = -1;
};

}  // namespace korvan
