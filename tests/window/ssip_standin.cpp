// A stand-in for the desktop's speech service in the window's tests: it
// listens on a Unix socket, speaks as much of SSIP as a client library needs
// (names, settings, SPEAK with its text, CANCEL, STOP, QUIT), and records
// in LOG every text it is asked to say and every stop, each with the time
// it arrived (CLOCK_REALTIME, nanoseconds):
//     SPEAK <ns> <text, its line ends as \n>
//     CANCEL <ns>
//     STOP <ns>
// Every other command comes as "# <command>". It runs until it is killed.
// It can also be a service that fails its clients:
//     --delay MS   every reply comes MS milliseconds late
//     --silent     it takes every command and never answers
//     --garbage    every reply is nonsense
//
// usage: ssip_standin SOCKET LOG [--delay MS | --silent | --garbage]
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// The seconds are widened before the multiplication so that the product is worked out in 64 bits.
// Being wall-clock time, the result can be compared with times another process reads from the same
// clock.
long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

long long nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

struct Client {
    std::string in;
    // Replies not sent yet, each with the moment it is due (nowMs()).
    std::deque<std::pair<long long, std::string>> out;
    bool receiving = false;  // between SPEAK and the lone "."
    std::string text;
};

// Changes ASCII letters only, so the result does not depend on the locale. It lets commands match
// in either case.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The nth word, counting from 0, with single spaces between words; empty if there are fewer. In
// "SET self LANGUAGE sk" word 0 is SET and word 2 is LANGUAGE. For the last word find gives npos,
// and substr then stops at the end of the line.
std::string word(const std::string& line, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find(' ', pos);
        if (pos == std::string::npos) return {};
        ++pos;
    }
    return line.substr(pos, line.find(' ', pos) - pos);
}

}  // namespace

int main(int argc, char** argv) {
    long long delay = 0;
    bool silent = false, garbage = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--delay" && i + 1 < argc)
            delay = std::atoll(argv[++i]);
        else if (a == "--silent")
            silent = true;
        else if (a == "--garbage")
            garbage = true;
        else
            argc = 0;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: ssip_standin SOCKET LOG [--delay MS | --silent | --garbage]\n");
        return 2;
    }
    std::FILE* log = std::fopen(argv[2], "a");
    if (log == nullptr) return 1;
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, argv[1], sizeof addr.sun_path - 1);
    ::unlink(argv[1]);
    if (::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(server, 8) != 0) {
        std::perror("ssip_standin");
        return 1;
    }
    std::map<int, Client> clients;
    int messages = 0;
    for (;;) {
        // The replies that are due go out; the next one due ends the wait.
        long long next = -1;
        for (auto& [fd, c] : clients) {
            while (!c.out.empty() && c.out.front().first <= nowMs()) {
                const std::string& r = c.out.front().second;
                const ssize_t w = ::send(fd, r.data(), r.size(), MSG_NOSIGNAL);
                (void)w;
                c.out.pop_front();
            }
            if (!c.out.empty()) {
                const long long left = std::max(0LL, c.out.front().first - nowMs());
                next = next < 0 ? left : std::min(next, left);
            }
        }
        std::vector<pollfd> fds{{server, POLLIN, 0}};
        for (const auto& [fd, c] : clients) fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), static_cast<int>(next)) < 0) continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(server, nullptr, nullptr);
            if (fd >= 0) clients[fd];
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const int fd = fds[i].fd;
            Client& c = clients[fd];
            char buf[4096];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) {
                ::close(fd);
                clients.erase(fd);
                continue;
            }
            c.in.append(buf, static_cast<std::size_t>(n));
            std::string reply;
            bool quit = false;
            for (std::size_t end; (end = c.in.find("\r\n")) != std::string::npos;) {
                std::string line = c.in.substr(0, end);
                c.in.erase(0, end + 2);
                if (c.receiving) {
                    if (line == ".") {
                        c.receiving = false;
                        std::string logged;
                        for (char ch : c.text)
                            logged += ch == '\n' ? std::string("\\n") : std::string(1, ch);
                        std::fprintf(log, "SPEAK %lld %s\n", nowNs(), logged.c_str());
                        std::fflush(log);
                        reply +=
                            "225-" + std::to_string(++messages) + "\r\n225 OK MESSAGE QUEUED\r\n";
                        c.text.clear();
                    } else {
                        // A line of the text; a leading dot is doubled.
                        if (line.rfind("..", 0) == 0) line.erase(0, 1);
                        if (!c.text.empty()) c.text += '\n';
                        c.text += line;
                    }
                    continue;
                }
                std::fprintf(log, "# %s\n", line.c_str());
                std::fflush(log);
                const std::string command = upper(word(line, 0));
                if (command == "SPEAK") {
                    c.receiving = true;
                    reply += "230 OK RECEIVING DATA\r\n";
                } else if (command == "CANCEL" || command == "STOP") {
                    std::fprintf(log, "%s %lld\n", command.c_str(), nowNs());
                    std::fflush(log);
                    reply += command == "CANCEL" ? "213 OK CANCELED\r\n" : "210 OK STOPPED\r\n";
                } else if (command == "SET") {
                    const std::string what = upper(word(line, 2));
                    if (what == "CLIENT_NAME")
                        reply += "208 OK CLIENT NAME SET\r\n";
                    else if (what == "LANGUAGE")
                        reply += "201 OK LANGUAGE SET\r\n";
                    else if (what == "PRIORITY")
                        reply += "202 OK PRIORITY SET\r\n";
                    else if (what == "NOTIFICATION")
                        reply += "220 OK NOTIFICATION SET\r\n";
                    else
                        reply += "203 OK SET\r\n";
                } else if (command == "QUIT") {
                    reply += "231 HAPPY HACKING\r\n";
                    quit = true;
                } else {
                    reply += "200 OK\r\n";
                }
            }
            if (garbage && !reply.empty()) reply = "?\x01 NO IDEA WHAT YOU MEAN\r\n";
            if (!reply.empty() && !silent) c.out.emplace_back(nowMs() + delay, reply);
            if (quit) {
                ::close(fd);
                clients.erase(fd);
            }
        }
    }
}
