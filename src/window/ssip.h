// The desktop's speech service (speech-dispatcher) spoken to in its own
// plain-text protocol, SSIP, on a socket of our own: every step waits at
// most until a deadline, and whatever the service sends back is only ever a
// reply that is good, or one that is not; the game is never ended by it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::window::ssip {

using Clock = std::chrono::steady_clock;

// The port of the service on a network socket, where none is given.
constexpr int kDefaultPort = 6560;

struct Address {
    enum class Kind { Unix, Inet };
    Kind kind = Kind::Unix;
    std::string path;  // Kind::Unix
    std::string host;  // Kind::Inet
    int port = kDefaultPort;
};

// The service's address as its own client library finds it: SPEECHD_ADDRESS
// ("unix_socket[:PATH]" or "inet_socket[:HOST[:PORT]]"), else the socket
// speech-dispatcher/speechd.sock in the user's runtime directory
// (XDG_RUNTIME_DIR, else ~/.cache). None, with `why` said, for a method it
// does not know. Any argument may be null.
std::optional<Address> findAddress(const char* speechdAddress, const char* runtimeDir,
                                   const char* home, std::string& why);

// The address as a player reads it.
std::string describe(const Address& a);

// The data of a SPEAK: each line of `text` ended by CR LF (a lone CR or LF
// ends a line too), a line's leading dot doubled, then the lone dot.
std::string speakData(std::string_view text);

// A reply: its code and the text of its last line.
struct Reply {
    int code = 0;
    std::string text;
};

enum class Parse { Incomplete, Complete, Garbage };

// Takes a whole reply from the front of `in` (lines "NNN-..." and a last
// "NNN ...", each ended by CR LF): Complete with `out` set, Incomplete when
// more must come, Garbage for anything else (a line without its code, or
// longer than a reply line can be).
Parse takeReply(std::string& in, Reply& out);

// `text` as one line: every control character a space, runs of spaces one,
// no space at either end, and cut at about `max` bytes (never inside a
// UTF-8 character) with "…".
std::string oneLine(std::string_view text, std::size_t max = 200);

// Why a socket failed, in our words.
std::string socketReason(int error);

// One connection to the service. Every call waits at most until its
// deadline or for its limit, and gives up at once when `stopFd` becomes readable; on false
// `why` says what went wrong (empty when stopped) and the connection is
// closed.
class Connection {
public:
    explicit Connection(int stopFd) : stopFd_(stopFd) {}
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open(const Address& a, Clock::time_point deadline, std::string& why);
    // Sends `line` and takes its reply, which must say OK (2xx), each within
    // `limit`.
    bool command(std::string_view line, Clock::duration limit, std::string& why);
    // The text said, in the service's queue: each of SPEAK's two replies
    // within `limit`.
    bool speak(std::string_view text, Clock::duration limit, std::string& why);
    // What came while no command was under way: false when the service
    // closed the connection.
    bool drain(std::string& why);
    // Says goodbye without waiting for the answer, and closes.
    void quit();
    void close();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    bool send(std::string_view bytes, Clock::time_point deadline, std::string& why);
    bool reply(Clock::time_point deadline, std::string& why);
    // Waits for `events` on the socket until `deadline`; false when the
    // deadline passed or the stop came.
    bool await(short events, Clock::time_point deadline, std::string& why);
    bool fail(std::string& why, std::string reason);

    int stopFd_;
    int fd_ = -1;
    std::string in_;
};

// Starts the service as its client library does when nothing listens at
// its address: `command` (SPEECHD_CMD; else speech-dispatcher, found on
// PATH) with --spawn and the address, and waits until that program has
// ended, at most until `deadline`. False with `why` when it could not be
// started, failed (its own words from its error output), or took too long.
bool spawnService(const Address& a, const char* command, Clock::time_point deadline, int stopFd,
                  std::string& why);

}  // namespace korvan::window::ssip
