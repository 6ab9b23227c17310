/*
 * Sends the narrator's lines to speech-dispatcher over one connection, opened in the constructor
 * and kept until a message fails or the object ends. A null connection_ means silence: say and
 * keyPressed then return at once. atWait and toggle are built on these two and are shared by both
 * builds; without libspeechd the two do nothing.
 */
#include "window/speech.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#ifdef KORVAN2_HAVE_SPEECHD
#include <libspeechd.h>
#endif

namespace korvan::window {

namespace {

void complain(int fd, const std::string& why) {
    const std::string line = "korvan2: " + why + "; hra pokračuje bez reči.\n";
    const ssize_t n = ::write(fd, line.data(), line.size());
    (void)n;
}

constexpr const char* kOff = "Reč vypnutá.";
constexpr const char* kOn = "Reč zapnutá.";

}  // namespace

std::string Speech::textOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        // Empty lines at the start vanish, later ones stay: "", "a", "", "b" gives "a", a blank
        // line, "b".
        if (!text.empty()) text += '\n';
        text += l;
    }
    return text;
}

#ifdef KORVAN2_HAVE_SPEECHD

struct Speech::Connection {
    SPDConnection* spd;
    int errFd;
    ~Connection() { spd_close(spd); }
};

namespace {

// A service that went away must not end the game with SIGPIPE: the
// signal is held while the library writes, and one that came is taken.
template <typename F>
int withoutSigpipe(F f) {
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // Blocks the signal in this thread only; a write to a closed connection then fails with an
    // error.
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    const int r = f();
    const struct timespec none {};
    // The zero timeout makes this return at once when nothing is pending. It must come before the
    // old mask is restored, which would deliver the signal.
    while (sigtimedwait(&pipe, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return r;
}

}  // namespace

Speech::Speech(int errFd) {
    char* error = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&error);
    if (address == nullptr) {
        complain(errFd, std::string("hlasová služba nemá adresu: ") + (error ? error : "?"));
        std::free(error);
        return;
    }
    SPDConnection* spd = nullptr;
    withoutSigpipe([&] {
        spd = spd_open2("korvan2", "main", nullptr, SPD_MODE_SINGLE, address, 1, &error);
        return 0;
    });
    SPDConnectionAddress__free(address);
    if (spd == nullptr) {
        complain(errFd, std::string("hlasová služba (speech-dispatcher) nie je dostupná: ") +
                            (error ? error : "?"));
        std::free(error);
        return;
    }
    connection_.reset(new Connection{spd, errFd});
    withoutSigpipe([&] { return spd_set_language(spd, "sk"); });
}

Speech::~Speech() = default;

void Speech::say(const std::string& text) {
    if (!connection_ || text.empty()) return;
    SPDConnection* spd = connection_->spd;
    if (withoutSigpipe([&] { return spd_say(spd, SPD_TEXT, text.c_str()); }) < 0) {
        complain(connection_->errFd, "hlasová služba prestala odpovedať");
        // Dropping the connection makes later calls silent, so the complaint appears once.
        connection_.reset();
    }
}

void Speech::keyPressed() {
    if (!connection_ || !enabled_) return;
    SPDConnection* spd = connection_->spd;
    withoutSigpipe([&] { return spd_cancel(spd); });
}

#else  // without libspeechd

// Empty but complete, as the unique_ptr needs to destroy it.
struct Speech::Connection {};

Speech::Speech(int errFd) { complain(errFd, "táto zostava hry nevie hovoriť (je bez libspeechd)"); }

Speech::~Speech() = default;

void Speech::say(const std::string&) {}
void Speech::keyPressed() {}

#endif

void Speech::atWait(const Screen& screen, WaitKind kind) {
    // Asked even while the voice is off, so the narrator still sees the wait; only its lines are
    // dropped.
    const std::vector<std::string> lines = narrator_.atWait(screen, kind);
    if (enabled_) say(textOf(lines));
}

void Speech::toggle() {
    if (enabled_) {
        // Has to run while enabled_ is still true, or it would cancel nothing. say does not look
        // at enabled_.
        keyPressed();
        say(kOff);
        enabled_ = false;
    } else {
        enabled_ = true;
        say(kOn);
    }
}

}  // namespace korvan::window
