/*
 * Finds the speech service's address, starts its program when asked, and talks to it over a
 * non-blocking socket in commands and numbered replies. A connection is opened first; command()
 * and speak() then pass bytes through send() and reply(), which wait in await() and collect input
 * in in_ until takeReply() can cut a whole reply off its front. Failures inside a connection go
 * through fail(), which sets the reason and closes the socket, so the next use must begin with
 * open() again. spawnService() needs no connection: it runs the program, watches for its end and
 * keeps what it wrote as the reason for a failure.
 */
#include "window/ssip.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/wait_ms.h"
#include "language/system_reason.h"
#include "language/texts.h"

extern char** environ;

namespace korvan::window::ssip {

namespace {

// A reply line is short; the service's longest (a list of voices) stays far
// below this.
constexpr std::size_t kLongestLine = 64 * 1024;

// Looks without waiting (a timeout of 0). A hang-up or an error on the socket counts as readable
// too, and the recv() that follows tells which it was.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// There is always at least one part, so parts[0] exists even for an empty string; empty parts are
// kept: "a::b" gives "a", "" and "b".
std::vector<std::string> split(std::string_view s, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = s.find(at, from);
        parts.emplace_back(s.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) return parts;
        from = end + 1;
    }
}

}  // namespace

std::optional<Address> findAddress(const char* speechdAddress, const char* runtimeDir,
                                   const char* home, std::string& why) {
    // An empty runtime directory counts as none. With neither directory given the path starts at
    // "/.cache".
    const auto defaultSocket = [&] {
        std::string dir;
        if (runtimeDir != nullptr && *runtimeDir != '\0')
            dir = runtimeDir;
        else
            dir = std::string(home != nullptr ? home : "") + "/.cache";
        return dir + "/speech-dispatcher/speechd.sock";
    };
    Address a;
    if (speechdAddress == nullptr) {
        a.path = defaultSocket();
        return a;
    }
    const std::vector<std::string> parts = split(speechdAddress, ':');
    // An empty method means the Unix socket as well: "" gives the default socket, and ":/x" gives
    // the path "/x".
    if (parts[0] == "unix_socket" || parts[0].empty()) {
        // A path may hold colons of its own.
        const std::string_view all(speechdAddress);
        // The path is cut from the whole string at its first colon, not taken from the parts:
        // "unix_socket:/a:b" gives "/a:b", where parts[1] would be only "/a".
        const std::size_t colon = all.find(':');
        a.path =
            colon == std::string_view::npos ? defaultSocket() : std::string(all.substr(colon + 1));
        if (a.path.empty()) a.path = defaultSocket();
        return a;
    }
    if (parts[0] == "inet_socket") {
        a.kind = Address::Kind::Inet;
        a.host = parts.size() > 1 && !parts[1].empty() ? parts[1] : "127.0.0.1";
        if (parts.size() > 2) {
            char* end = nullptr;
            const long port = std::strtol(parts[2].c_str(), &end, 10);
            // The whole part must be a number: "65x" leaves `end` at the x and is refused. A
            // number too big for a long comes back as the largest or smallest long, so the range
            // check refuses it too.
            if (parts[2].empty() || *end != '\0' || port <= 0 || port > 65535) {
                why = fill("SPEECHD_ADDRESS má zlý port: {port}"_m,
                           {{"port", oneLine(parts[2], 40)}});
                return std::nullopt;
            }
            a.port = static_cast<int>(port);
        }
        return a;
    }
    why = fill("SPEECHD_ADDRESS má neznámy spôsob spojenia: {method}"_m,
               {{"method", oneLine(parts[0], 40)}});
    return std::nullopt;
}

std::string describe(const Address& a) {
    if (a.kind == Address::Kind::Unix) return "socket " + oneLine(a.path, 120);
    return oneLine(a.host, 80) + ", port " + std::to_string(a.port);
}

// For example "a\n.b" becomes "a", "..b" and the closing "." on lines of their own. Without the
// doubled dot, a line of the text that is just "." would end the data early, and the rest would be
// read as commands.
std::string speakData(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    // The condition lets an empty text through once, so it is sent as one empty line before the
    // closing dot.
    while (i <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(i, end - i);
        if (!line.empty() && line[0] == '.') out += '.';
        out += line;
        out += "\r\n";
        if (end == text.size()) break;
        // CR LF is one line end.
        i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        // A line end that closes the text opens no further line: "a\n" is sent as one line, not as
        // "a" and an empty one.
        if (i == text.size()) break;
    }
    return out + ".\r\n";
}

// Works on a copy of nothing: `in` is shortened only when the reply is complete, so after
// Incomplete the next call reads the same lines again from the start. "250-x" and "250 OK"
// together give code 250 and text "OK"; the texts of the earlier lines are dropped, and their
// codes are not compared with the last.
Parse takeReply(std::string& in, Reply& out) {
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = in.find("\r\n", at);
        if (end == std::string::npos) {
            // What is there must still be able to become a line of a reply.
            const std::string_view rest = std::string_view(in).substr(at);
            // Without this limit a peer that never ends its line would make the buffer grow for as
            // long as it keeps sending.
            if (rest.size() > kLongestLine) return Parse::Garbage;
            // Checks as many of the first three bytes as have arrived, so "25" may still become a
            // reply while "2x" is refused at once instead of at the deadline.
            for (std::size_t k = 0; k < rest.size() && k < 3; ++k)
                if (rest[k] < '0' || rest[k] > '9') return Parse::Garbage;
            if (rest.size() > 3 && rest[3] != '-' && rest[3] != ' ') return Parse::Garbage;
            return Parse::Incomplete;
        }
        const std::string_view line = std::string_view(in).substr(at, end - at);
        if (line.size() < 4 || (line[3] != '-' && line[3] != ' ')) return Parse::Garbage;
        for (std::size_t k = 0; k < 3; ++k)
            if (line[k] < '0' || line[k] > '9') return Parse::Garbage;
        at = end + 2;
        if (line[3] == ' ') {
            out.code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
            out.text = std::string(line.substr(4));
            in.erase(0, at);
            return Parse::Complete;
        }
    }
}

std::string oneLine(std::string_view text, std::size_t max) {
    std::string out;
    bool space = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ' ') {
            // A gap is only remembered here and written before the next visible character. That
            // makes a run one space, and drops the gaps at the start and at the end.
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    // The cut moves back while it stands on a UTF-8 continuation byte: "aé" is three bytes, and
    // with a `max` of 2 the cut goes from 2 to 1, leaving "a…". The "…" comes on top of `max`.
    if (out.size() > max) {
        std::size_t cut = max;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.erase(cut);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += "…";
    }
    return out;
}

std::string socketReason(int error) {
    switch (error) {
        case ECONNREFUSED: return std::string("nikto tam nepočúva"_m);
        case ECONNRESET:
        case EPIPE: return std::string("spojenie sa prerušilo"_m);
        case ETIMEDOUT: return std::string("neodpovedá"_m);
        case EHOSTUNREACH:
        case ENETUNREACH: return std::string("adresa je nedosiahnuteľná"_m);
        case ENOENT: return std::string("socket neexistuje"_m);
        // A non-blocking connect() to a Unix socket gives EAGAIN when the listener's queue is
        // full; it does not go on in the background as with EINPROGRESS.
        case EAGAIN: return std::string("je preťažená"_m);
        default: break;
    }
    if (const auto ours = ourReason(error)) return std::string(*ours);
    return fill("systém: {reason}"_m, {{"reason", oneLine(std::strerror(error), 80)}});
}

// Callers build `reason` from errno before the call, so the close() here cannot change the error
// being reported.
bool Connection::fail(std::string& why, std::string reason) {
    why = std::move(reason);
    close();
    return false;
}

bool Connection::await(short events, Clock::time_point deadline, std::string& why) {
    for (;;) {
        pollfd fds[2] = {{fd_, events, 0}, {stopFd_, POLLIN, 0}};
        // The time left is worked out anew on each pass, so signals that interrupt the wait do not
        // lengthen it.
        const int r = ::poll(fds, 2, ceilMs(deadline - Clock::now()));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return fail(why, socketReason(errno));
        // The stop is looked at before the socket, so it wins even when data is ready; its empty
        // reason is how a caller tells it from a failure.
        if (fds[1].revents != 0) return fail(why, "");
        // An error or a hang-up on the socket also counts as ready; the call made next on it
        // reports what happened.
        if (fds[0].revents != 0) return true;
        if (Clock::now() >= deadline) return fail(why, std::string("neodpovedá"_m));
    }
}

bool Connection::open(const Address& a, Clock::time_point deadline, std::string& why) {
    close();
    // Bytes left from an earlier connection would otherwise be taken as the answer to the first
    // command on this one.
    in_.clear();
    sockaddr_storage where{};
    socklen_t length = 0;
    int family = AF_UNIX;
    if (a.kind == Address::Kind::Unix) {
        auto* un = reinterpret_cast<sockaddr_un*>(&where);
        un->sun_family = AF_UNIX;
        // The path needs room for its closing zero byte, so one exactly as long as sun_path is
        // refused too. The copy below and `length` both count that byte.
        if (a.path.size() >= sizeof un->sun_path)
            return fail(why, std::string("cesta k socketu je príliš dlhá"_m));
        std::memcpy(un->sun_path, a.path.c_str(), a.path.size() + 1);
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + a.path.size() + 1);
    } else {
        addrinfo hints{};
        // Only IPv4 is asked for, which is why the result can be treated as a sockaddr_in below.
        // No service name is passed, so the port is filled in by hand, in network byte order.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int r = ::getaddrinfo(a.host.c_str(), nullptr, &hints, &found);
        if (r != 0 || found == nullptr)
            return fail(why,
                        fill("adresa {host} sa nedá nájsť"_m, {{"host", oneLine(a.host, 80)}}));
        std::memcpy(&where, found->ai_addr, found->ai_addrlen);
        length = found->ai_addrlen;
        ::freeaddrinfo(found);
        reinterpret_cast<sockaddr_in*>(&where)->sin_port = htons(static_cast<uint16_t>(a.port));
        family = AF_INET;
    }
    fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return fail(why, socketReason(errno));
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&where), length) != 0) {
        // The socket does not block, so connecting usually goes on in the background. It becomes
        // writable when the attempt is over, whether it worked or not, and only SO_ERROR tells
        // which.
        if (errno != EINPROGRESS) return fail(why, socketReason(errno));
        if (!await(POLLOUT, deadline, why)) return false;
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) return fail(why, socketReason(error));
    }
    if (family == AF_INET) {
        // Commands are small and each waits for its reply, so they are sent without being held
        // back to be joined with later bytes. A failure here costs only time and is not checked.
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return true;
}

bool Connection::send(std::string_view bytes, Clock::time_point deadline, std::string& why) {
    // The socket may take only part of the bytes; what it took is cut from the front, and the rest
    // waits again under the same deadline.
    while (!bytes.empty()) {
        if (!await(POLLOUT, deadline, why)) return false;
        // A service that went away gives an error here, not SIGPIPE.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0) return fail(why, socketReason(errno));
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool Connection::reply(Clock::time_point deadline, std::string& why) {
    for (;;) {
        Reply r;
        // The buffer is tried before the socket is waited on, since an earlier recv() may already
        // have brought this reply. The `break` for Incomplete leaves only the switch, and the loop
        // goes on to read more.
        switch (takeReply(in_, r)) {
            case Parse::Complete:
                if (r.code >= 200 && r.code < 300) return true;
                // A refusal closes the connection like any other failure; the caller has to open
                // it again before the next command.
                return fail(
                    why, fill("odmietla príkaz: {code} {text}"_m,
                              {{"code", std::to_string(r.code)}, {"text", oneLine(r.text, 80)}}));
            case Parse::Garbage: return fail(why, std::string("odpovedá nezrozumiteľne"_m));
            case Parse::Incomplete: break;
        }
        if (!await(POLLIN, deadline, why)) return false;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0) return fail(why, socketReason(errno));
        if (n == 0) return fail(why, std::string("zavrela spojenie"_m));
        in_.append(buf, static_cast<std::size_t>(n));
    }
}

// `line` comes without its line end and must not hold one, since the service would read two
// commands and answer twice. Sending and the reply share one deadline.
bool Connection::command(std::string_view line, Clock::duration limit, std::string& why) {
    if (!isOpen()) return fail(why, std::string("nie je pripojená"_m));
    std::string bytes(line);
    bytes += "\r\n";
    const auto deadline = Clock::now() + limit;
    return send(bytes, deadline, why) && reply(deadline, why);
}

// The first 2xx reply says that the service is ready for the data, so nothing of the text is sent
// before it. The data then gets a new deadline, and the whole call may take up to twice `limit`.
bool Connection::speak(std::string_view text, Clock::duration limit, std::string& why) {
    if (!command("SPEAK", limit, why)) return false;
    const auto deadline = Clock::now() + limit;
    return send(speakData(text), deadline, why) && reply(deadline, why);
}

// Keeps a late or unasked message from being taken for the reply to the next command. On a
// connection already closed it returns false and leaves `why` as it was.
bool Connection::drain(std::string& why) {
    while (isOpen() && readable(fd_)) {
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        // Nothing is there to read after all; the connection is still good.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        if (n < 0) return fail(why, socketReason(errno));
        if (n == 0) return fail(why, std::string("zavrela spojenie"_m));
        // Nothing was asked: what came is dropped, but not without end.
        in_.clear();
    }
    return isOpen();
}

void Connection::quit() {
    if (!isOpen()) return;
    const char bye[] = "QUIT\r\n";
    // The closing zero byte of the array is not sent. The result does not matter, as the socket is
    // closed either way.
    const ssize_t n = ::send(fd_, bye, sizeof bye - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)n;
    close();
}

// May be called again at any time: the -1 keeps a descriptor number that the system has since
// given to something else from being closed here.
void Connection::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool spawnService(const Address& a, const char* command, Clock::time_point deadline, int stopFd,
                  std::string& why) {
    // The host is compared as text, so other names for this machine count as another computer as
    // well.
    if (a.kind == Address::Kind::Inet && a.host != "127.0.0.1" && a.host != "localhost") {
        why = "služba na inom počítači sa odtiaľto nedá spustiť"_m;
        return false;
    }
    const std::string program =
        command != nullptr && *command != '\0' ? command : "speech-dispatcher";
    std::vector<std::string> args{program, "--spawn", "--communication-method"};
    if (a.kind == Address::Kind::Unix) {
        args.insert(args.end(), {"unix_socket", "--socket-path", a.path});
    } else {
        args.insert(args.end(), {"inet_socket", "--port", std::to_string(a.port)});
    }
    // The pointers lead into the strings of `args`, which must therefore not change or grow until
    // the program has been started. The list ends with a null pointer.
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    int err[2];
    // The child gets the write end only as its descriptor 2, because dup2 drops the close-on-exec
    // flag. The read end must not block: the started service can hold the other end open, so an
    // end of file may never come.
    if (::pipe2(err, O_CLOEXEC | O_NONBLOCK) != 0) {
        why = socketReason(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The service outlives the game: it takes none of the game's files (the
    // display's connection among them) along.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Nor the game's blocked signals.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, usual;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Signals that are ignored stay ignored in a new program, so these are set back to their
    // default action.
    sigemptyset(&usual);
    for (const int s : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaddset(&usual, s);
    posix_spawnattr_setsigdefault(&attributes, &usual);
    // Without these flags the two signal sets above would have no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // The error is the returned number, not errno.
    const int started =
        ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(err[1]);
    if (started != 0) {
        ::close(err[0]);
        why = started == ENOENT
                  ? fill("program {program} sa nenašiel"_m, {{"program", oneLine(program, 80)}})
                  : fill("program {program} sa nedá spustiť: {why}"_m,
                         {{"program", oneLine(program, 80)}, {"why", socketReason(started)}});
        return false;
    }
    // Its end is waited for on a descriptor of its own, with the deadline.
    const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    // Kept at once, since the calls that follow may change errno. Without a descriptor the loop is
    // skipped, and the program is killed below because its end could not be waited for within the
    // deadline.
    const int pidFdError = errno;
    std::string said;
    bool ended = false;
    while (pidFd >= 0) {
        // poll() passes over a negative descriptor, so once err[0] is -1 it no longer wakes the
        // loop.
        pollfd fds[3] = {{pidFd, POLLIN, 0}, {err[0], POLLIN, 0}, {stopFd, POLLIN, 0}};
        const int r = ::poll(fds, 3, ceilMs(deadline - Clock::now()));
        if (r < 0 && errno == EINTR) continue;
        if (fds[1].revents != 0) {
            char buf[1024];
            const ssize_t n = ::read(err[0], buf, sizeof buf);
            // Past 4096 bytes the output is still read but dropped, so that the program does not
            // get stuck on a full pipe.
            if (n > 0 && said.size() < 4096) said.append(buf, static_cast<std::size_t>(n));
            // Its error output stays open in the service it started.
            if (n <= 0) err[0] = (::close(err[0]), -1);
        }
        // Checked before the stop and the deadline, so a program that has ended is judged by its
        // exit status even if either came at the same moment.
        if (fds[0].revents != 0) {
            ended = true;
            break;
        }
        if (r <= 0 || fds[2].revents != 0 || Clock::now() >= deadline) break;
    }
    if (pidFd >= 0) ::close(pidFd);
    int status = 0;
    // The killed program is waited for as well, or it would stay behind as a zombie.
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        if (err[0] >= 0) ::close(err[0]);
        why = pidFd < 0 ? fill("na jeho koniec sa nedá čakať ({why})"_m,
                               {{"why", socketReason(pidFdError)}})
                        : fill("program {program} sa nespustil načas"_m,
                               {{"program", oneLine(program, 80)}});
        return false;
    }
    ::waitpid(pid, &status, 0);
    // Takes the last words written between the final poll and the program's end. The loop stops
    // when the pipe is empty, even if the service still holds it open.
    if (err[0] >= 0) {
        char buf[1024];
        ssize_t n;
        while (said.size() < 4096 && (n = ::read(err[0], buf, sizeof buf)) > 0)
            said.append(buf, static_cast<std::size_t>(n));
        ::close(err[0]);
    }
    // The exit status alone decides: what was written to the error output does not turn a status
    // of 0 into a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    why = fill("program {program} sa nespustil"_m, {{"program", oneLine(program, 80)}});
    if (const std::string words = oneLine(said, 160); !words.empty()) why += ": " + words;
    return false;
}

}  // namespace korvan::window::ssip
