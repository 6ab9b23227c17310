#include "window/speech.h"

#include <poll.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "console/wait_ms.h"
#include "language/language.h"
#include "language/texts.h"
#include "window/screen_reader.h"
#include "window/ssip.h"

namespace korvan::window {

using namespace std::chrono_literals;
using Clock = ssip::Clock;

namespace {

std::string_view off() { return "Reč vypnutá."_m; }
std::string_view on() { return "Reč zapnutá."_m; }
// Said once before the first announcement when the voice came on by
// itself, for the desktop's screen reader.
std::string_view readerHint() {
    return "Hra hovorí, lebo je zapnutá čítačka obrazovky. Kláves F12 reč vypne aj zapne."_m;
}

// Each reply of the service within this, or the voice is lost: a service
// that takes two seconds to answer still speaks.
constexpr auto kReplyLimit = 3s;
// The service started by us has this long to come up.
constexpr auto kSpawnLimit = 5s;
// A lost voice is looked for again after a second, then less and less
// often, at the latest every few seconds.
constexpr auto kFirstRetry = 1s;
constexpr auto kLastRetry = 5s;
constexpr auto kReaderLimit = 1000ms;

void complain(int fd, const std::string& what) {
    const std::string line = "korvan2: " + ssip::oneLine(what, 400) + "\n";
    const ssize_t n = ::write(fd, line.data(), line.size());
    (void)n;
}

int eventFd() { return ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

void notify(int fd) {
    const std::uint64_t one = 1;
    const ssize_t n = ::write(fd, &one, sizeof one);
    (void)n;
}

void clear(int fd) {
    std::uint64_t n = 0;
    const ssize_t r = ::read(fd, &n, sizeof n);
    (void)r;
}

std::string userName() {
    char buf[1024];
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        return ssip::oneLine(found->pw_name, 64);
    return "user";
}

const char* env(const char* name) { return std::getenv(name); }

}  // namespace

// What the game's thread and the voice's thread share, under `m`; the
// voice's thread never holds `m` while it talks to the service.
struct Speech::Shared {
    enum class Want { Unknown, Yes, No };

    std::mutex m;
    Want want = Want::Yes;
    bool on = true;                   // not turned off by F12
    std::optional<std::string> text;  // the newest announcement, not yet taken
    std::string latest;               // the newest announcement that was more than an echo
    bool cancel = false;              // stop what is being said
    bool reconnect = false;           // look for the service now
    bool lost = false;                // the service was looked for and is not there
    int losses = 0;                   // lost voices the game has not taken yet
    bool running = false;             // the voice's thread has not ended

    int mail = eventFd();  // something above changed
    int stop = eventFd();  // the voice ends
    std::function<void()> wake;
    int errFd = 2;
    // Read on the game's thread, where the environment is changed.
    std::optional<ssip::Address> address;
    std::string addressProblem;
    std::optional<std::string> command;  // SPEECHD_CMD
    std::string client;

    ~Shared() {
        if (mail >= 0) ::close(mail);
        if (stop >= 0) ::close(stop);
    }

    // Said before the next announcement.
    std::string hint;

    void run();
};

void Speech::Shared::run() {
    {
        std::unique_lock lock(m);
        if (want == Want::Unknown) {
            lock.unlock();
            const std::optional<bool> reader = screenReaderOn(kReaderLimit);
            lock.lock();
            if (want == Want::Unknown) want = reader.value_or(false) ? Want::Yes : Want::No;
            if (want == Want::Yes)
                hint = readerHint();
            else
                text.reset();
        }
        // Nobody wants the voice: its thread ends and leaves the game alone
        // until F12 asks for it.
        if (want == Want::No) {
            running = false;
            return;
        }
    }
    ssip::Connection c(stop);
    std::optional<std::string> owed;  // to be said once there is a service
    bool everConnected = false;
    bool reported = false;  // this loss was said
    bool spawn = true;      // start the service if nothing is there
    std::optional<Clock::time_point> retry = Clock::now();
    Clock::duration nextRetry = kFirstRetry;

    const auto lose = [&](const std::string& why) {
        c.close();
        if (why.empty()) return;  // stopped
        {
            std::lock_guard lock(m);
            lost = true;
        }
        if (!reported) {
            reported = true;
            const std::string where = address ? ssip::describe(*address) + ": " : std::string();
            if (everConnected)
                complain(errFd, fill("hlasová služba (speech-dispatcher) stíchla ({why}); hra "
                                     "pokračuje bez reči, kým sa služba nevráti."_m,
                                     {{"why", why}}));
            else
                complain(errFd, fill("hlasová služba (speech-dispatcher) nie je dostupná "
                                     "({where}{why}); hra pokračuje bez reči."_m,
                                     {{"where", where}, {"why", why}}));
            {
                std::lock_guard lock(m);
                ++losses;
            }
            if (wake) wake();
        }
        retry = Clock::now() + nextRetry;
        nextRetry = std::min<Clock::duration>(nextRetry * 2, kLastRetry);
    };
    const auto connect = [&] {
        std::string why = addressProblem;
        if (!address) {
            lose(why);
            retry.reset();  // a wrong address stays wrong
            return;
        }
        const bool mayStart = std::exchange(spawn, false);
        if (!c.open(*address, Clock::now() + kReplyLimit, why)) {
            if (why.empty()) return;
            std::string started;
            if (!mayStart ||
                !ssip::spawnService(*address, command ? command->c_str() : nullptr,
                                    Clock::now() + kSpawnLimit, stop, started) ||
                !c.open(*address, Clock::now() + kReplyLimit, why)) {
                if (!started.empty()) why += "; " + started;
                return lose(why);
            }
        }
        if (!c.command("SET self CLIENT_NAME \"" + client + ":korvan2:main\"", kReplyLimit, why) ||
            !c.command("SET self LANGUAGE " + std::string(codeOf(edition())), kReplyLimit, why))
            return lose(why);
        {
            // Back (or there at last): the player hears where the game is.
            std::lock_guard lock(m);
            lost = false;
            if (!owed && reported && !latest.empty()) owed = latest;
        }
        everConnected = true;
        reported = false;
        retry.reset();
        nextRetry = kFirstRetry;
    };

    for (;;) {
        bool wanted;
        {
            std::lock_guard lock(m);
            wanted = want == Want::Yes;
        }
        int timeout = -1;
        if (!c.isOpen() && wanted && retry) timeout = ceilMs(*retry - Clock::now());
        pollfd fds[3] = {{stop, POLLIN, 0}, {mail, POLLIN, 0}, {c.fd(), POLLIN, 0}};
        const int r = ::poll(fds, c.isOpen() ? 3 : 2, timeout);
        if (r > 0 && fds[0].revents != 0) break;
        if (r > 0 && fds[1].revents != 0) clear(mail);
        if (r > 0 && c.isOpen() && fds[2].revents != 0) {
            std::string why;
            if (!c.drain(why)) lose(why);
        }
        bool cancel = false;
        {
            std::lock_guard lock(m);
            wanted = want == Want::Yes;
            cancel = std::exchange(this->cancel, false);
            if (std::exchange(reconnect, false) && !c.isOpen()) {
                retry = Clock::now();
                spawn = true;
            }
            if (cancel) owed.reset();
            if (text) owed = std::exchange(text, std::nullopt);
        }
        if (!wanted) {
            owed.reset();
            continue;
        }
        if (!c.isOpen() && retry && Clock::now() >= *retry) connect();
        if (!c.isOpen()) continue;
        std::string why;
        if (cancel && !c.command("CANCEL self", kReplyLimit, why)) {
            lose(why);
            continue;
        }
        if (owed) {
            const std::string said = std::move(*owed);
            owed.reset();
            if (c.speak(hint.empty() ? said : hint + "\n" + said, kReplyLimit, why)) {
                hint.clear();
            } else {
                lose(why);
                // Said again once the service is back, unless something
                // newer comes first.
                owed = said;
            }
        }
    }
    c.quit();
    std::lock_guard lock(m);
    running = false;
}

Speech::Speech(Start start, std::function<void()> wake, int errFd)
    : shared_(std::make_shared<Shared>()) {
    // A player presses the window's keys: one that does nothing is
    // answered.
    narrator_.setAnswerIgnored(true);
    Shared& s = *shared_;
    s.want = start == Start::Asked ? Shared::Want::Yes : Shared::Want::Unknown;
    s.wake = std::move(wake);
    s.errFd = errFd;
    s.address = ssip::findAddress(env("SPEECHD_ADDRESS"), env("XDG_RUNTIME_DIR"), env("HOME"),
                                  s.addressProblem);
    if (const char* cmd = env("SPEECHD_CMD")) s.command = cmd;
    s.client = userName();
    if (!startThread()) s.want = Shared::Want::No;
}

bool Speech::startThread() {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.m);
        if (s.running) return true;
    }
    if (thread_.joinable()) thread_.join();  // it ended by itself
    // Without its thread the voice stays silent; the game plays on.
    if (s.mail >= 0 && s.stop >= 0) {
        try {
            s.running = true;
            thread_ = std::thread([shared = shared_] { shared->run(); });
            return true;
        } catch (const std::system_error&) {
            s.running = false;
        }
    }
    complain(s.errFd, std::string("reč sa nedá spustiť (systému chýbajú prostriedky); hra "
                                  "pokračuje bez reči."_m));
    return false;
}

Speech::~Speech() {
    if (!thread_.joinable()) return;
    notify(shared_->stop);
    thread_.join();
}

std::string Speech::textOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        if (!text.empty()) text += '\n';
        text += l;
    }
    return text;
}

void Speech::post(std::string text, bool echo) {
    if (text.empty()) return;
    {
        std::lock_guard lock(shared_->m);
        if (!shared_->on || shared_->want == Shared::Want::No) return;
        if (!echo) shared_->latest = text;
        shared_->text = std::move(text);
    }
    notify(shared_->mail);
}

void Speech::atWait(const Screen& screen, WaitKind kind) {
    const std::vector<std::string> lines = narrator_.atWait(screen, kind);
    post(textOf(lines), narrator_.echoed());
}

void Speech::keyPressed() {
    {
        std::lock_guard lock(shared_->m);
        if (!shared_->on || shared_->want == Shared::Want::No) return;
        shared_->text.reset();
        shared_->cancel = true;
    }
    notify(shared_->mail);
}

void Speech::toggle() {
    {
        std::lock_guard lock(shared_->m);
        Shared& s = *shared_;
        if (s.on && s.want == Shared::Want::Yes && s.lost) {
            // A lost voice is looked for at once, and says so when found.
            s.text = on();
            s.reconnect = true;
        } else if (s.on && s.want != Shared::Want::No) {
            s.text = off();
            s.cancel = true;
            s.on = false;
        } else {
            s.want = Shared::Want::Yes;
            s.on = true;
            s.text = on();
            s.reconnect = true;
        }
    }
    if (!startThread()) {
        std::lock_guard lock(shared_->m);
        shared_->want = Shared::Want::No;
        return;
    }
    notify(shared_->mail);
}

void Speech::repeat() {
    keyPressed();
    post(textOf(narrator_.last()));
}

void Speech::sayWhole(const Screen& screen) {
    keyPressed();
    post(textOf(narrator_.wholeScreen(screen)));
}

void Speech::switchPlaces() {
    keyPressed();
    post(textOf(narrator_.switchPlaces()), true);
}

bool Speech::keyDown(SDL_Keycode sym, Uint16 mod, bool repeated, const Screen& shown) {
    if (sym == SDLK_F12) {
        if (!repeated) toggle();
        return true;
    }
    const bool ctrl = (mod & KMOD_CTRL) != 0 && (mod & (KMOD_ALT | KMOD_GUI)) == 0;
    if (ctrl && (sym == SDLK_r || sym == SDLK_l || sym == SDLK_k) && speaking()) {
        if (!repeated) {
            if (sym == SDLK_r) repeat();
            if (sym == SDLK_l) sayWhole(shown);
            if (sym == SDLK_k) switchPlaces();
        }
        return true;
    }
    keyPressed();
    return false;
}

bool Speech::speaking() const {
    std::lock_guard lock(shared_->m);
    return shared_->on && shared_->want == Shared::Want::Yes;
}

bool Speech::takeLoss() {
    std::lock_guard lock(shared_->m);
    if (shared_->losses == 0) return false;
    shared_->losses = 0;
    return true;
}

}  // namespace korvan::window
