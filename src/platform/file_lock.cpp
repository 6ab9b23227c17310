#include "platform/file_lock.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#include <unistd.h>
#endif

namespace korvan {

namespace {

#ifndef __EMSCRIPTEN__

using Clock = std::chrono::steady_clock;

// How often the deadline's signal comes again after the deadline: a signal
// that came just before the wait began would else leave the wait with no
// end.
constexpr std::chrono::milliseconds kAgain{50};

void interrupt(int) {}

timespec asTimespec(std::chrono::nanoseconds ns) {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(ns);
    return timespec{static_cast<time_t>(s.count()), static_cast<long>((ns - s).count())};
}

// Interrupts a blocking call of this thread `in` from now, and again every
// kAgain after, with SIGALRM and a handler that lets the call fail with
// EINTR. Everything is put back as it was when it goes, a signal of its
// timer still pending among it.
class DeadlineAlarm {
public:
    explicit DeadlineAlarm(std::chrono::nanoseconds in) {
        struct sigaction ours {};
        ours.sa_handler = interrupt;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = 0;  // no SA_RESTART: the call is interrupted
        if (::sigaction(SIGALRM, &ours, &oldAction_) != 0) return;
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        ::pthread_sigmask(SIG_UNBLOCK, &alarm, &oldMask_);
        struct sigevent event {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGALRM;
        event._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) {
            putBack();
            return;
        }
        itimerspec when{};
        when.it_value = asTimespec(std::max(in, std::chrono::nanoseconds(1)));
        when.it_interval = asTimespec(kAgain);
        if (::timer_settime(timer_, 0, &when, nullptr) != 0) {
            ::timer_delete(timer_);
            putBack();
            return;
        }
        armed_ = true;
    }
    ~DeadlineAlarm() {
        if (!armed_) return;
        // The timer goes with the signal blocked, and a signal of it that is
        // still pending is taken here, so that none reaches the handler
        // that is put back.
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        ::pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
        ::timer_delete(timer_);
        const timespec now{0, 0};
        while (::sigtimedwait(&alarm, nullptr, &now) == SIGALRM) {
        }
        putBack();
    }
    DeadlineAlarm(const DeadlineAlarm&) = delete;
    DeadlineAlarm& operator=(const DeadlineAlarm&) = delete;

    bool armed() const { return armed_; }

private:
    void putBack() {
        ::sigaction(SIGALRM, &oldAction_, nullptr);
        ::pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    }

    struct sigaction oldAction_ {};
    sigset_t oldMask_{};
    timer_t timer_{};
    bool armed_ = false;
};

#endif

}  // namespace

FileStatus lockWithin(int fd, LockKind kind, std::chrono::milliseconds patience) {
    const int op = kind == LockKind::Shared ? LOCK_SH : LOCK_EX;
    if (::flock(fd, op | LOCK_NB) == 0) return FileStatus::success();
    if (errno != EWOULDBLOCK) return FileStatus::systemError(errno);
#ifndef __EMSCRIPTEN__
    // Waits in flock itself, so that the lock is taken the moment it goes,
    // in turn with the other waiters; the alarm ends the wait at the
    // deadline. Without a timer the lock is tried again every kAgain.
    const Clock::time_point deadline = Clock::now() + patience;
    const DeadlineAlarm alarm(patience);
    while (Clock::now() < deadline) {
        if (alarm.armed()) {
            if (::flock(fd, op) == 0) return FileStatus::success();
        } else {
            if (::flock(fd, op | LOCK_NB) == 0) return FileStatus::success();
            if (errno == EWOULDBLOCK) {
                std::this_thread::sleep_for(
                    std::min<Clock::duration>(kAgain, deadline - Clock::now()));
                continue;
            }
        }
        if (errno != EINTR) return FileStatus::systemError(errno);
    }
    // The lock may have gone just as the time ran out.
    if (::flock(fd, op | LOCK_NB) == 0) return FileStatus::success();
#else
    (void)patience;
#endif
    return FileStatus::systemError(EWOULDBLOCK);
}

}  // namespace korvan
