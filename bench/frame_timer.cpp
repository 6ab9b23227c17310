// Times the game's window from a key to its frame: presses each key through
// the XTEST extension and watches the window's damage (the DAMAGE
// extension) until it has been quiet for a while; the frame is the last
// damage before that. It prints the median and the slowest of the times,
// and the processor time (all the game's threads, from /proc) that each
// step took.
//
// usage: korvan2-frame-timer WINDOW PID ROUNDS KEY...
//   WINDOW: the window's id; PID: the game's process; each round presses
//   the KEYs in turn (X key names such as Up, Down).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Quiet this long after the last damage: the frame is complete.
constexpr auto kQuiet = std::chrono::milliseconds(150);
// No damage at all for this long: the key changed nothing.
constexpr auto kNothing = std::chrono::milliseconds(1000);

// The processor time of all the process's threads so far, in nanoseconds.
long long cpuNs(int pid) {
    long long sum = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return -1;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(dir + "/" + e->d_name + "/schedstat");
        long long ns = 0;
        if (in >> ns) sum += ns;
    }
    closedir(d);
    return sum;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: korvan2-frame-timer WINDOW PID ROUNDS KEY...\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int pid = std::atoi(argv[2]);
    const int rounds = std::atoi(argv[3]);
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "frame-timer: no display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError) ||
        !XTestQueryExtension(dpy, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "frame-timer: the X server lacks DAMAGE or XTEST\n");
        return 1;
    }
    const Damage damage = XDamageCreate(dpy, window, XDamageReportRawRectangles);
    XSync(dpy, False);
    std::vector<KeyCode> keys;
    for (int i = 4; i < argc; ++i) {
        const KeyCode k = XKeysymToKeycode(dpy, XStringToKeysym(argv[i]));
        if (k == 0) {
            std::fprintf(stderr, "frame-timer: no key %s\n", argv[i]);
            return 1;
        }
        keys.push_back(k);
    }
    // Waits for damage until quiet; returns the time of the last one, and
    // the damaged area in pixels.
    auto settle = [&](Clock::time_point since, long long& area) {
        Clock::time_point last{};
        area = 0;
        for (;;) {
            while (XPending(dpy) > 0) {
                XEvent e;
                XNextEvent(dpy, &e);
                if (e.type == damageEvent + XDamageNotify) {
                    const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&e);
                    area += static_cast<long long>(d->area.width) * d->area.height;
                    last = Clock::now();
                }
            }
            const auto now = Clock::now();
            const auto until = last == Clock::time_point{} ? since + kNothing : last + kQuiet;
            if (now >= until) return last;
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1,
                 static_cast<int>(
                     std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
        }
    };
    long long area = 0;
    settle(Clock::now(), area);
    std::vector<double> frames, cpu;
    long long areas = 0;
    int missed = 0;
    for (int r = 0; r < rounds; ++r) {
        for (KeyCode k : keys) {
            const long long cpu0 = cpuNs(pid);
            const auto t0 = Clock::now();
            XTestFakeKeyEvent(dpy, k, True, CurrentTime);
            XTestFakeKeyEvent(dpy, k, False, CurrentTime);
            XFlush(dpy);
            const auto last = settle(t0, area);
            const long long cpu1 = cpuNs(pid);
            if (last == Clock::time_point{}) {
                ++missed;
                continue;
            }
            frames.push_back(ms(last - t0));
            cpu.push_back((cpu1 - cpu0) / 1e6);
            areas += area;
        }
    }
    if (frames.empty()) {
        std::printf("no frame after any key\n");
        return 1;
    }
    std::printf(
        "key to frame: median %.1f ms, slowest %.1f ms; processor time per step: median %.2f ms; "
        "%.0f pixels drawn per step; %zu steps",
        median(frames), *std::max_element(frames.begin(), frames.end()), median(cpu),
        double(areas) / double(frames.size()), frames.size());
    if (missed > 0) std::printf(", %d without a frame", missed);
    std::printf("\n");
    XDamageDestroy(dpy, damage);
    XCloseDisplay(dpy);
    return 0;
}
