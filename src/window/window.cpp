// The game in a desktop window, through SDL2.
//
// The window shows the text screen as the VGA adapter put it out, 720x400
// pixels, and as its monitor showed them: at 4:3 (or with square pixels),
// as large as the window holds, centred on black. The font's pixels are
// blown up by whole factors first and only then smoothed down to the final
// size, so that no more than one pixel at a glyph's edge is blended. It is
// drawn only when the game waits with a screen that changed, or when the
// desktop asks for it; while the game waits the front blocks on SDL's
// event queue until an event or the wait's deadline, and never polls.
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
#include <utility>
#include <vector>

#include "console/kamenicky.h"
#include "console/wait_ms.h"
#include "window/desktop_x11.h"
#include "window/icon.h"
#include "window/layout.h"
#include "window/picture.h"
#include "window/renderer.h"
#include "window/speaker.h"
#include "window/speech.h"
#include "window/window_keys.h"
#include "window/window_state.h"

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
    void toneOn(double hertz) override {
        lapsed_.reset();  // a tone stopped after it ends after it
        speaker_.on(hertz);
    }
    void toneOff() override { speaker_.off(lapsed_); }
    void finish(const Screen& screen, int code) override;
    void cue(Cue c) override {
        if (speech_) speech_->cue(c);
    }

private:
    void show(const Screen& screen);
    void handle(const SDL_Event& e, std::deque<std::uint8_t>& keys);
    bool isRedrawRequest(const SDL_Event& e) const;
    void present();
    void drawPicture(const window::Rect& to);
    bool fullScreen() const;
    void toggleFullScreen();
    void setIcon();
    // The window as it is now, kept for the next start.
    void remember();
    // The window was asked to close.
    void closeAsked(std::deque<std::uint8_t>& keys);
    // Blocks until an event arrives or `until` has passed; the speaker's own
    // moment counts too.
    bool nextEvent(std::optional<TimePoint> until, SDL_Event& e);
    [[noreturn]] void hangUp();

    window::Speaker speaker_;
    std::unique_ptr<window::Speech> speech_;
    Uint32 speechEvent_ = 0;  // the voice's news
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // The picture blown up by whole factors, for its smoothed last step.
    SDL_Texture* sharp_ = nullptr;
    window::Size sharpSize_;
    bool sharpStale_ = true;  // sharp_ does not hold the texture's picture yet
    std::vector<std::uint32_t> pixels_;

    window::Aspect aspect_ = window::Aspect::Monitor;
    bool integer_ = false;
    std::filesystem::path stateFile_;
    // Full screen by the window itself, where no window manager gives it:
    // the window over the whole display, and the place it came from.
    bool ownFullScreen_ = false;
    SDL_Rect windowed_{0, 0, 0, 0};
    // Full screen as the last game ended, once the window has shown itself.
    bool fullScreenAtStart_ = false;
    bool lineWait_ = false;  // this wait is for a key of a typed line
    // The deadline that ended the last wait, until the game waits or polls
    // again: a tone stopped right after it ends at that moment, however late
    // a busy machine woke the game, and lasts as long as the game timed it.
    std::optional<TimePoint> lapsed_;

    Screen last_;              // the screen the game last waited on
    Screen shown_;             // the screen the texture holds
    bool shownValid_ = false;  // the texture holds shown_
    bool redraw_ = true;       // the window needs to be drawn
    bool textOwned_ = false;   // the last key press was delivered as a key
};

WindowBackend::WindowBackend(const WindowSettings& settings)
    : speaker_(settings.mute), integer_(settings.integer) {
    // SIGINT and SIGTERM keep their usual effect; the desktop's screen saver
    // may come while the game waits for the player.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A window among others: the desktop's compositor stays on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "korvan2");
    // Closing the window is the game's to answer.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The desktop knows the window by the desktop entry's name.
    ::setenv("SDL_VIDEO_X11_WMCLASS", "org.example.korvan2", 1);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.example.korvan2", 1);
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    const char* noDisplay =
        "Okno sa nedá otvoriť: nie je tu displej (DISPLAY ani WAYLAND_DISPLAY).";
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) throw std::runtime_error(noDisplay);
    // Without Wayland there is no need to ask for it.
    if (!set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Closing the window must not end the game by a stray error of the
    // window going away.
    window::x11SurviveGoneWindows();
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

    // The window as the last game left it, unless the command line says
    // otherwise: a size of its own, or another aspect than the one it had.
    stateFile_ = window::stateFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    std::optional<window::WindowState> was;
    if (!stateFile_.empty()) {
        std::string note;
        was = window::loadState(stateFile_, note);
        if (!note.empty()) std::fprintf(stderr, "korvan2: %s\n", note.c_str());
    }
    aspect_ = settings.aspect ? *settings.aspect : was ? was->aspect : window::Aspect::Monitor;
    if (was && (settings.scale || was->aspect != aspect_)) was.reset();

    SDL_Rect usable{0, 0, 0, 0};
    const bool haveDesktop = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const window::Size base = window::baseSize(aspect_);
    // The window's size for `ratio` real pixels to a window point.
    auto sizeFor = [&](double ratio, int& w, int& h) {
        window::Size pixels = base;
        if (settings.scale)
            pixels = window::scaledSize(aspect_, *settings.scale);
        else if (haveDesktop)
            pixels = window::startingSize({int(usable.w * ratio), int(usable.h * ratio)}, aspect_,
                                          integer_);
        w = static_cast<int>(std::ceil(pixels.w / ratio));
        h = static_cast<int>(std::ceil(pixels.h / ratio));
        if (was) {
            w = was->size.w;
            h = was->size.h;
            if (haveDesktop) w = std::min(w, usable.w), h = std::min(h, usable.h);
        }
    };
    int w = base.w, h = base.h;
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
    if (ratio > 1.0) {
        sizeFor(ratio, w, h);
        SDL_SetWindowSize(window_, w, h);
    }

    // The renderer comes after the window has its size, so that it starts
    // with the right one.
    renderer_ = window::createRenderer(window_);
    if (renderer_ != nullptr)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kPictureWidth, kPictureHeight);
    if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    if (texture_ == nullptr) {
        const auto error = sdlError("Do okna sa nedá kresliť");
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw error;
    }
    // After the renderer, which may have made the window anew for itself,
    // and before the window manager first sees the window: the smallest
    // window that shows the picture at scale 1, for the window manager to
    // keep to, and the icon.
    SDL_SetWindowMinimumSize(window_, static_cast<int>(std::ceil(base.w / ratio)),
                             static_cast<int>(std::ceil(base.h / ratio)));
    setIcon();
    SDL_ShowWindow(window_);
    SDL_StartTextInput();
    fullScreenAtStart_ = was && was->fullScreen;
    // Without --speak the window speaks where the desktop's screen reader
    // is on; the voice wakes the window when it has news.
    speechEvent_ = SDL_RegisterEvents(1);
    speech_ = std::make_unique<window::Speech>(
        settings.speak ? window::Speech::Start::Asked : window::Speech::Start::IfScreenReader,
        [type = speechEvent_] {
            if (type == static_cast<Uint32>(-1)) return;
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        });
}

WindowBackend::~WindowBackend() {
    speech_.reset();  // its thread ends before the events it wakes
    remember();
    if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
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
        sharpStale_ = true;
        redraw_ = true;
    }
}

void WindowBackend::present() {
    if (!shownValid_) show(last_);
    int w = kPictureWidth, h = kPictureHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The whole output, as large as it is now.
    SDL_RenderSetViewport(renderer_, nullptr);
    drawPicture(window::placePicture({w, h}, aspect_, integer_));
    SDL_RenderPresent(renderer_);
    redraw_ = false;
    if (std::exchange(fullScreenAtStart_, false)) toggleFullScreen();
}

void WindowBackend::drawPicture(const window::Rect& to) {
    const SDL_Rect dst{to.x, to.y, to.w, to.h};
    const window::Size k = window::sharpFactors({to.w, to.h});
    const window::Size big{kPictureWidth * k.w, kPictureHeight * k.h};
    if (big != window::Size{to.w, to.h}) {
        // The whole factors first, without smoothing, into a picture of its
        // own, made anew when its size changes.
        if (sharp_ != nullptr && sharpSize_ != big) {
            SDL_DestroyTexture(sharp_);
            sharp_ = nullptr;
        }
        if (sharp_ == nullptr) {
            sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, big.w, big.h);
            if (sharp_ != nullptr) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
            sharpSize_ = big;
            sharpStale_ = true;
        }
        if (sharp_ != nullptr && sharpStale_) {
            if (SDL_SetRenderTarget(renderer_, sharp_) == 0 &&
                SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0)
                sharpStale_ = false;
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetViewport(renderer_, nullptr);
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Where the factors give the size exactly, or the renderer cannot draw
    // into a picture, the font's pixels go straight to the window.
    const bool sharp = big != window::Size{to.w, to.h} && sharp_ != nullptr && !sharpStale_;
    SDL_RenderCopy(renderer_, sharp ? sharp_ : texture_, nullptr, &dst);
}

bool WindowBackend::fullScreen() const {
    return ownFullScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowBackend::toggleFullScreen() {
    const bool full = fullScreen();
    if (ownFullScreen_) {
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        ownFullScreen_ = false;
    } else if (full) {
        SDL_SetWindowFullscreen(window_, 0);
    } else {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect display{0, 0, 0, 0};
        if (window::x11WindowManager(window_) == false &&
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
            // No window manager to give full screen: the window covers the
            // display itself, which it can where nothing manages windows.
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            SDL_RaiseWindow(window_);
            ownFullScreen_ = true;
        } else {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    }
    // The text screen had no mouse pointer.
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    redraw_ = true;
}

void WindowBackend::setIcon() {
    if (window::kIcons.empty()) return;
    // SDL gives the desktop one size; on X11 the window manager gets them
    // all and picks.
    const window::IconImage& largest = window::kIcons.back();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(largest.argb), largest.width, largest.height, 32,
        largest.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    window::x11SetIcons(window_, window::kIcons);
}

void WindowBackend::remember() {
    if (stateFile_.empty() || window_ == nullptr) return;
    window::WindowState state;
    state.aspect = aspect_;
    state.fullScreen = fullScreen();
    if (state.fullScreen) {
        state.size = {windowed_.w, windowed_.h};
    } else {
        SDL_GetWindowSize(window_, &state.size.w, &state.size.h);
    }
    // Full screen that the window manager gave by itself, before any F11:
    // the size the window had before is not known.
    if (state.size.w <= 0 || state.size.h <= 0) state.size = window::baseSize(aspect_);
    window::saveState(stateFile_, state);
}

void WindowBackend::closeAsked(std::deque<std::uint8_t>& keys) {
    // The game answers a close with its quit question; a second close, or
    // one where no game is in play, ends it at once.
    if (!closeRequest().ask(keys.size())) hangUp();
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
    if (speech_ && e.type == speechEvent_) {
        // The voice was lost: a short low tone, once.
        if (speech_->takeLoss()) speaker_.beep(220.0, 150ms);
        return;
    }
    switch (e.type) {
        case SDL_QUIT: hangUp();
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeAsked(keys);
            break;
        case SDL_KEYDOWN: {
            if (speech_ &&
                speech_->keyDown(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0, last_)) {
                textOwned_ = true;
                break;
            }
            // A single key from the number row is its digit, wherever the
            // layout has it; a typed line takes the layout's characters.
            if (const auto digit = window::numberRowDigit(e.key.keysym.scancode, e.key.keysym.mod);
                digit && !lineWait_) {
                textOwned_ = true;
                keys.push_back(static_cast<std::uint8_t>(*digit));
                break;
            }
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
    lapsed_.reset();
    lineWait_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) handle(e, keys);
    if (redraw_) present();
    speaker_.service(now());
}

void WindowBackend::wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
                         std::deque<std::uint8_t>& keys) {
    lineWait_ = kind == WaitKind::Line;
    lapsed_.reset();
    const TimePoint entered = now();
    if (speech_) speech_->atWait(screen, kind);
    show(screen);
    const std::size_t before = keys.size();
    const unsigned closes = closeRequest().asked();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e) == 1) handle(e, keys);
        if (redraw_) present();
        speaker_.service(now());
        if (keys.size() > before || closeRequest().asked() != closes) return;
        if (deadline && now() >= *deadline) {
            lapsed_ = std::max(*deadline, entered);
            return;
        }
        if (nextEvent(deadline, e)) handle(e, keys);
    }
}

void WindowBackend::finish(const Screen& screen, int) {
    speaker_.off();
    if (speech_) speech_->atWait(screen, WaitKind::Key);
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
    remember();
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
