// The speech service's protocol as the window speaks it: where the service
// is looked for, the text of a SPEAK, the replies taken apart, a note made
// one line, and a connection to a service that answers well, late, never,
// with nonsense or by hanging up.
#include "window/ssip.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

namespace korvan::window::ssip {
namespace {

using namespace std::chrono_literals;

// findAddress takes the variable's value, the runtime directory and the home, either of the first
// two possibly null. A socket with no path given is looked for under the runtime directory, and
// under .cache in the home when there is none. "unix_socket:/tmp/a:b.sock" is cut at its first
// colon only, so the path keeps its own.
TEST(Ssip, TheAddressIsFoundAsTheServiceLibraryFindsIt) {
    const struct {
        const char* env;
        const char* runtime;
        Address::Kind kind;
        const char* where;  // the path, or host:port
    } cases[] = {
        {nullptr, "/run/user/7", Address::Kind::Unix, "/run/user/7/speech-dispatcher/speechd.sock"},
        {nullptr, nullptr, Address::Kind::Unix, "/home/z/.cache/speech-dispatcher/speechd.sock"},
        {"unix_socket", "/run/user/7", Address::Kind::Unix,
         "/run/user/7/speech-dispatcher/speechd.sock"},
        {"unix_socket:/tmp/a:b.sock", nullptr, Address::Kind::Unix, "/tmp/a:b.sock"},
        {"inet_socket", nullptr, Address::Kind::Inet, "127.0.0.1:6560"},
        {"inet_socket:speech.example", nullptr, Address::Kind::Inet, "speech.example:6560"},
        {"inet_socket:10.0.0.2:7000", nullptr, Address::Kind::Inet, "10.0.0.2:7000"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto a = findAddress(c.env, c.runtime, "/home/z", why);
        ASSERT_TRUE(a) << (c.env ? c.env : "(none)") << ": " << why;
        EXPECT_EQ(a->kind, c.kind) << c.where;
        EXPECT_EQ(
            a->kind == Address::Kind::Unix ? a->path : a->host + ":" + std::to_string(a->port),
            c.where);
    }
    // An unknown method, a port that is no number and port 0 are each refused, and the reason must
    // name the variable that holds the bad value.
    for (const char* bad : {"dbus", "inet_socket:localhost:port", "inet_socket:h:0"}) {
        std::string why;
        EXPECT_FALSE(findAddress(bad, nullptr, "/home/z", why)) << bad;
        EXPECT_NE(why.find("SPEECHD_ADDRESS"), std::string::npos) << why;
    }
}

// Bare and CRLF line ends both go out as CRLF, and the closing dot stands on a line of its own.
TEST(Ssip, ASpeakCarriesEveryLineAndDoublesALeadingDot) {
    EXPECT_EQ(speakData("Si doma."), "Si doma.\r\n.\r\n");
    EXPECT_EQ(speakData("a\nb\r\nc"), "a\r\nb\r\nc\r\n.\r\n");
    // A lone dot in the text must not end it.
    EXPECT_EQ(speakData(".\n..x\nend."), "..\r\n...x\r\nend.\r\n.\r\n");
    // An empty line within the text is kept, not dropped.
    EXPECT_EQ(speakData("a\n\nb"), "a\r\n\r\nb\r\n.\r\n");
}

TEST(Ssip, RepliesAreTakenWholeAndNonsenseIsTold) {
    const struct {
        const char* in;
        Parse parse;
        int code;
        // Null where the reply is garbage: what the buffer then holds is left open.
        const char* rest;  // what stays in the buffer
    } cases[] = {
        {"208 OK CLIENT NAME SET\r\n", Parse::Complete, 208, ""},
        {"225-17\r\n225 OK MESSAGE QUEUED\r\n213 OK", Parse::Complete, 225, "213 OK"},
        {"225-17\r\n", Parse::Incomplete, 0, "225-17\r\n"},
        {"22", Parse::Incomplete, 0, "22"},
        {"", Parse::Incomplete, 0, ""},
        {"?\x01 NO IDEA WHAT YOU MEAN\r\n", Parse::Garbage, 0, nullptr},
        {"OK\r\n", Parse::Garbage, 0, nullptr},
        {"2x5 OK\r\n", Parse::Garbage, 0, nullptr},
        {"2250OK", Parse::Garbage, 0, nullptr},
        {"225\r\n", Parse::Garbage, 0, nullptr},
    };
    for (const auto& c : cases) {
        // takeReply cuts a complete reply off the front of the buffer, so it gets a copy. "225-17"
        // only continues a reply; the line with a space after the code ends it, and the "213 OK"
        // behind it stays for the next call. An incomplete reply leaves the buffer as it was, so
        // that more bytes can be appended.
        std::string in = c.in;
        Reply r;
        EXPECT_EQ(takeReply(in, r), c.parse) << c.in;
        if (c.parse == Parse::Complete) {
            EXPECT_EQ(r.code, c.code) << c.in;
        }
        if (c.rest != nullptr) {
            EXPECT_EQ(in, c.rest) << c.in;
        }
    }
    // A line that never ends is no reply.
    std::string endless = "200 " + std::string(100'000, 'x');
    // The start "200 " is well formed, yet 100,004 bytes without a line end must give Garbage:
    // Incomplete would let the buffer grow for as long as the service sends.
    Reply r;
    EXPECT_EQ(takeReply(endless, r), Parse::Garbage);
}

TEST(Ssip, ANoteIsOneLine) {
    EXPECT_EQ(oneLine("Autospawn failed: Mismatch in soc\nket path\r\n"),
              "Autospawn failed: Mismatch in soc ket path");
    // Runs of blanks shrink to one space and those at the ends go. Only the escape byte itself is
    // dropped; the "[1m" after it stays as plain text.
    EXPECT_EQ(oneLine("  a\t\tb \x1b[1m  "), "a b [1m");
    // The limit counts characters, not bytes, and includes the ellipsis: ten x, one č and the …
    // make 12, though they take 15 bytes in UTF-8.
    const std::string cut = oneLine(std::string(10, 'x') + "čččč", 12);
    EXPECT_EQ(cut, std::string(10, 'x') + "č…");
}

// A service on a socket in a directory of its own, answering each command
// as `answer` says, on a thread.
class Service {
public:
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns; the backlog holds it until accept. One connection is served.
    explicit Service(std::function<void(int fd, const std::string& line)> answer)
        : answer_(std::move(answer)) {
        dir_ = std::filesystem::temp_directory_path() /
               ("ssip_test." + std::to_string(::getpid()) + "." + std::to_string(++count_));
        std::filesystem::create_directory(dir_);
        address_.path = (dir_ / "s.sock").string();
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, address_.path.c_str(), sizeof a.sun_path - 1);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener_, 4) != 0)
            throw std::runtime_error("no socket");
        thread_ = std::thread([this] {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            std::string in;
            char buf[512];
            // A read may bring half a command or several, so bytes gather in `in` and are handed
            // on one whole line at a time, without the CRLF.
            for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
                in.append(buf, static_cast<std::size_t>(n));
                for (std::size_t e; (e = in.find("\r\n")) != std::string::npos;) {
                    const std::string line = in.substr(0, e);
                    in.erase(0, e + 2);
                    if (fd_ < 0) fd_ = fd;
                    answer_(fd, line);
                }
            }
            ::close(fd);
        });
    }
    // The shutdowns wake a thread blocked in accept or read. It must be joined before the listener
    // is closed and the members it uses are destroyed.
    ~Service() {
        ::shutdown(listener_, SHUT_RDWR);
        if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
        std::filesystem::remove_all(dir_);
    }
    const Address& address() const { return address_; }

private:
    static inline int count_ = 0;
    std::function<void(int, const std::string&)> answer_;
    std::filesystem::path dir_;
    Address address_;
    int listener_ = -1;
    // Atomic because the service's thread sets it at the first command while the destructor reads
    // it on the test's thread.
    std::atomic<int> fd_ = -1;
    std::thread thread_;
};

// In the slow case the client has given up before the reply is sent. Without MSG_NOSIGNAL, writing
// to its closed end would raise SIGPIPE and end the whole test program; the failed send is ignored
// for the same reason.
void say(int fd, const std::string& s) {
    const ssize_t n = ::send(fd, s.data(), s.size(), MSG_NOSIGNAL);
    (void)n;
}

TEST(Ssip, EveryExchangeEndsInItsTimeWhateverTheServiceDoes) {
    const struct {
        const char* name;
        std::function<void(int, const std::string&)> answer;
        bool ok;
        const char* why;
    } cases[] = {
        {"good",
         [](int fd, const std::string& l) {
             // The lines of the text itself match no branch and get no reply, only the closing dot
             // does.
             if (l == "SPEAK")
                 say(fd, "230 OK RECEIVING DATA\r\n");
             else if (l == ".")
                 say(fd, "225-1\r\n225 OK MESSAGE QUEUED\r\n");
             else if (l.rfind("SET", 0) == 0)
                 say(fd, "208 OK CLIENT NAME SET\r\n");
         },
         true, ""},
        {"silent", [](int, const std::string&) {}, false, "neodpovedá"},
        {"slow",
         [](int fd, const std::string&) {
             // Well past the 150 ms that a command is given, so the reply comes too late to count.
             std::this_thread::sleep_for(400ms);
             say(fd, "208 OK\r\n");
         },
         false, "neodpovedá"},
        {"nonsense", [](int fd, const std::string&) { say(fd, "?? what\r\n"); }, false,
         "odpovedá nezrozumiteľne"},
        {"refusing", [](int fd, const std::string&) { say(fd, "409 ERR RANK\r\n"); }, false,
         "odmietla príkaz: 409 ERR RANK"},
        {"hanging up", [](int fd, const std::string&) { ::shutdown(fd, SHUT_RDWR); }, false,
         "zavrela spojenie"},
    };
    // Nothing writes to this eventfd here, so an exchange can end only by the service's doing or
    // by its time limit.
    const int stop = ::eventfd(0, EFD_CLOEXEC);
    for (const auto& c : cases) {
        Service service(c.answer);
        Connection conn(stop);
        std::string why;
        ASSERT_TRUE(conn.open(service.address(), Clock::now() + 1s, why)) << why;
        const auto t0 = Clock::now();
        // The && keeps the first failure's reason from being overwritten by a later call. The
        // text's second line is a lone dot, which must arrive doubled or the service would take it
        // for the end.
        const bool ok = conn.command("SET self CLIENT_NAME \"z:korvan2:main\"", 150ms, why) &&
                        conn.speak("Si doma.\n.", 150ms, why);
        EXPECT_EQ(ok, c.ok) << c.name << ": " << why;
        EXPECT_EQ(why, c.why) << c.name;
        // Two steps of 150 ms each stay below this. The slow service's sleep is waited out in its
        // destructor, after the measurement.
        EXPECT_LT(Clock::now() - t0, 400ms) << c.name;
        // A failed exchange must also close the connection, or a late reply could be taken for the
        // answer to the next command.
        EXPECT_EQ(conn.isOpen(), c.ok) << c.name;
    }
    ::close(stop);
}

TEST(Ssip, NothingListeningIsSaidInOurWords) {
    const int stop = ::eventfd(0, EFD_CLOEXEC);
    Connection conn(stop);
    std::string why;
    Address a;
    a.path = "/nonexistent/speechd.sock";
    EXPECT_FALSE(conn.open(a, Clock::now() + 1s, why));
    EXPECT_EQ(why, "socket neexistuje");
    ::close(stop);
}

TEST(Ssip, AStartedServiceThatFailsGivesItsWordsOnOneLine) {
    const int stop = ::eventfd(0, EFD_CLOEXEC);
    Address a;
    a.path = "/nonexistent/speechd.sock";
    // The exit status alone decides: "true" succeeds although no socket ever appears at the
    // address. "false" prints nothing, so its reason ends without a colon and words.
    const struct {
        const char* command;
        bool ok;
        const char* why;
    } cases[] = {
        {"true", true, ""},
        {"/nonexistent/speech-dispatcher", false,
         "program /nonexistent/speech-dispatcher sa nenašiel"},
        {"false", false, "program false sa nespustil"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(spawnService(a, c.command, Clock::now() + 2s, stop, why), c.ok) << c.command;
        if (!c.ok) {
            EXPECT_EQ(why, c.why);
        }
    }
    // A program that writes two lines and fails.
    const std::string script =
        std::filesystem::temp_directory_path() / ("ssip_test_spawn." + std::to_string(::getpid()));
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The script also checks its arguments: any others make it exit with 3 in silence, and the
        // expected words would then be missing from the reason.
        std::fprintf(f,
                     "#!/bin/sh\n[ \"$*\" = '--spawn --communication-method unix_socket "
                     "--socket-path /nonexistent/speechd.sock' ] || exit 3\n"
                     "echo 'Mismatch in soc' >&2\necho 'ket path' >&2\nexit 1\n");
        // Closed before it is run, since Linux refuses to execute a file that is still open for
        // writing.
        std::fclose(f);
        ::chmod(script.c_str(), 0700);
    }
    std::string why;
    EXPECT_FALSE(spawnService(a, script.c_str(), Clock::now() + 2s, stop, why));
    EXPECT_EQ(why, "program " + script + " sa nespustil: Mismatch in soc ket path");
    // One that never ends is ended at the deadline.
    {
        // Opening for writing empties the file but keeps its mode, so the script stays executable
        // without another chmod.
        std::FILE* f = std::fopen(script.c_str(), "w");
        // With exec the sleep takes the shell's place, so ending the started process leaves no
        // sleep behind.
        std::fprintf(f, "#!/bin/sh\nexec sleep 30\n");
        std::fclose(f);
    }
    const auto t0 = Clock::now();
    EXPECT_FALSE(spawnService(a, script.c_str(), Clock::now() + 200ms, stop, why));
    // Far above the 200 ms deadline to allow for a busy machine, yet far below the 30 s of the
    // sleep.
    EXPECT_LT(Clock::now() - t0, 1s);
    EXPECT_EQ(why, "program " + script + " sa nespustil načas");
    std::filesystem::remove(script);
    ::close(stop);
}

}  // namespace
}  // namespace korvan::window::ssip
