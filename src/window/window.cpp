// The game in a desktop window, through SDL2.
//
// The window shows the text screen as the VGA adapter put it out: 720x400
// pixels at the largest whole scale that fits, centred on black, so that
// every font pixel stays a sharp square. It is drawn only when the game
// waits with a screen that changed, or when the desktop asks for it; while
// the game waits the front blocks on SDL's event queue until an event or
// the wait's deadline, and never polls.
#include "window/window.h"

#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/kamenicky.h"
#include "console/wait_ms.h"
#include "window/picture.h"
#include "window/speaker.h"
#include "window/window_keys.h"

namespace korvan {

namespace {

using namespace std::chrono_literals;
using window::kPictureHeight;
using window::kPictureWidth;

// SDL's own reason is English: it follows our sentence as SDL's words.
std::runtime_error sdlError(const std::string& what) {
    const std::string why = SDL_GetError();
    return std::runtime_error(why.empty() ? what + "." : what + " (knižnica SDL: " + why + ").");
}

class WindowBackend final : public Backend {
public:
    explicit WindowBackend(const WindowSettings& settings);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    TimePoint now() override { return Clock::now(); }
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override;
    void poll(std::deque<std::uint8_t>& keys) override;
    void toneOn(double hertz) override { speaker_.on(hertz); }
    void toneOff() override { speaker_.off(); }
    void finish(const Screen& screen, int code) override;

private:
    void show(const Screen& screen);
    void handle(const SDL_Event& e, std::deque<std::uint8_t>& keys);
    bool isRedrawRequest(const SDL_Event& e) const;
    void present();
    void toggleFullScreen();
    // Blocks until an event arrives or `until` has passed; the speaker's own
    // moment counts too.
    bool nextEvent(std::optional<TimePoint> until, SDL_Event& e);
    [[noreturn]] void hangUp();

    window::Speaker speaker_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<std::uint32_t> pixels_;

    Screen last_;              // the screen the game last waited on
    Screen shown_;             // the screen the texture holds
    bool shownValid_ = false;  // the texture holds shown_
    bool redraw_ = true;       // the window needs to be drawn
    bool textOwned_ = false;   // the last key press was delivered as a key
};

WindowBackend::WindowBackend(const WindowSettings& settings) : speaker_(settings.mute) {
    // SIGINT and SIGTERM keep their usual effect; the desktop's screen saver
    // may come while the game waits for the player.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A window among others: the desktop's compositor stays on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "korvan2");
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    const char* noDisplay =
        "Okno sa nedá otvoriť: nie je tu displej (DISPLAY ani WAYLAND_DISPLAY).";
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) throw std::runtime_error(noDisplay);
    // Without Wayland there is no need to ask for it.
    if (!set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw sdlError("Okno sa nedá otvoriť");
    // Only a desktop's display: SDL's other video drivers (a bare console,
    // off-screen) have no event queue to block on and would keep the game
    // polling.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr ||
        (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
        SDL_Quit();
        throw std::runtime_error(
            "Okno sa nedá otvoriť: nie je tu displej (DISPLAY ani WAYLAND_DISPLAY).");
    }
    const std::string title = kam::toUtf8("Organizácia Korvan 2 - Mestá bez zákonov"_k);
    SDL_Rect usable{0, 0, 0, 0};
    const bool haveDesktop = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    // The window's size for `ratio` real pixels to a window point.
    auto sizeFor = [&](double ratio, int& w, int& h) {
        int scale = 1;
        if (settings.scale)
            scale = *settings.scale;
        else if (haveDesktop)
            scale = window::fittingScale(int(usable.w * ratio), int(usable.h * ratio));
        w = static_cast<int>(std::ceil(kPictureWidth * scale / ratio));
        h = static_cast<int>(std::ceil(kPictureHeight * scale / ratio));
    };
    int w = kPictureWidth, h = kPictureHeight;
    sizeFor(1.0, w, h);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        const auto error = sdlError("Okno sa nedá otvoriť");
        SDL_Quit();
        throw error;
    }
    // Scales count real pixels: on a HiDPI desktop a window point holds
    // several of them.
    int pixelsWide = w, pixelsHigh = h;
    SDL_GetWindowSizeInPixels(window_, &pixelsWide, &pixelsHigh);
    const double ratio = std::max(1.0, double(pixelsWide) / w);
    SDL_SetWindowMinimumSize(window_, static_cast<int>(std::ceil(kPictureWidth / ratio)),
                             static_cast<int>(std::ceil(kPictureHeight / ratio)));
    if (ratio > 1.0) {
        sizeFor(ratio, w, h);
        SDL_SetWindowSize(window_, w, h);
    }
    SDL_ShowWindow(window_);

    // The renderer comes after the window has its size, so that it starts
    // with the right one.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ != nullptr)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kPictureWidth, kPictureHeight);
    if (texture_ == nullptr) {
        const auto error = sdlError("Do okna sa nedá kresliť");
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw error;
    }
    SDL_StartTextInput();
}

WindowBackend::~WindowBackend() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void WindowBackend::show(const Screen& screen) {
    last_ = screen;
    if (!shownValid_ || !(screen == shown_)) {
        window::paint(screen, pixels_);
        SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kPictureWidth * 4);
        shown_ = screen;
        shownValid_ = true;
        redraw_ = true;
    }
}

void WindowBackend::present() {
    if (!shownValid_) show(last_);
    int w = kPictureWidth, h = kPictureHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The whole output, as large as it is now.
    SDL_RenderSetViewport(renderer_, nullptr);
    const window::Placement p = window::place(w, h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect to{p.x, p.y, kPictureWidth * p.scale, kPictureHeight * p.scale};
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
    redraw_ = false;
}

void WindowBackend::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The text screen had no mouse pointer.
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    redraw_ = true;
}

bool WindowBackend::isRedrawRequest(const SDL_Event& e) const {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: return true;
        default: return false;
    }
}

void WindowBackend::handle(const SDL_Event& e, std::deque<std::uint8_t>& keys) {
    if (isRedrawRequest(e)) {
        // A lost device may have taken the texture's contents along.
        if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET)
            shownValid_ = false;
        redraw_ = true;
        return;
    }
    switch (e.type) {
        case SDL_QUIT: hangUp();
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) hangUp();
            break;
        case SDL_KEYDOWN: {
            const window::KeyAction a =
                window::keyDown(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
            textOwned_ = a.ownsText;
            if (a.toggleFullScreen) toggleFullScreen();
            for (char c : a.bytes) keys.push_back(static_cast<std::uint8_t>(c));
            break;
        }
        case SDL_KEYUP: textOwned_ = false; break;
        case SDL_TEXTINPUT: {
            // The text of a key press that went to the game as a key (Alt+A)
            // is not typed as well.
            if (textOwned_) {
                textOwned_ = false;
                break;
            }
            for (char c : window::textBytes(e.text.text))
                keys.push_back(static_cast<std::uint8_t>(c));
            break;
        }
        default: break;
    }
}

bool WindowBackend::nextEvent(std::optional<TimePoint> until, SDL_Event& e) {
    if (const auto due = speaker_.due()) until = until ? std::min(*until, *due) : *due;
    if (!until) return SDL_WaitEvent(&e) == 1;
    return SDL_WaitEventTimeout(&e, ceilMs(*until - now())) == 1;
}

void WindowBackend::poll(std::deque<std::uint8_t>& keys) {
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) handle(e, keys);
    if (redraw_) present();
    speaker_.service(now());
}

void WindowBackend::wait(const Screen& screen, WaitKind, std::optional<TimePoint> deadline,
                         std::deque<std::uint8_t>& keys) {
    show(screen);
    const std::size_t before = keys.size();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e) == 1) handle(e, keys);
        if (redraw_) present();
        speaker_.service(now());
        if (keys.size() > before) return;
        if (deadline && now() >= *deadline) return;
        if (nextEvent(deadline, e)) handle(e, keys);
    }
}

void WindowBackend::finish(const Screen& screen, int) {
    speaker_.off();
    show(screen);
    // The last screen stays until a key is pressed while it is seen (keys
    // typed ahead, or a key still held, do not count) or the window is
    // closed.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    for (;;) {
        if (redraw_) present();
        speaker_.service(now());
        SDL_Event e;
        if (!nextEvent(std::nullopt, e)) continue;
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            return;
        if (e.type == SDL_KEYDOWN && !e.key.repeat && !window::isModifierKey(e.key.keysym.sym)) {
            if (!window::keyDown(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod)
                     .toggleFullScreen)
                return;
            toggleFullScreen();
            continue;
        }
        if (isRedrawRequest(e)) {
            if (e.type != SDL_WINDOWEVENT) shownValid_ = false;
            redraw_ = true;
        }
    }
}

void WindowBackend::hangUp() {
    // The window was closed: the game ends at once, as a terminal's hang-up
    // ends it. A saved game is written whole or not at all, so nothing but
    // the game in play is lost.
    SDL_Quit();
    ::signal(SIGHUP, SIG_DFL);
    sigset_t hup;
    sigemptyset(&hup);
    sigaddset(&hup, SIGHUP);
    ::sigprocmask(SIG_UNBLOCK, &hup, nullptr);
    ::raise(SIGHUP);
    ::_exit(128 + SIGHUP);
}

}  // namespace

std::unique_ptr<Backend> openWindow(const WindowSettings& settings) {
    return std::make_unique<WindowBackend>(settings);
}

}  // namespace korvan
