// The game in a desktop window, through SDL2.
//
// The window shows the text screen as the VGA adapter put it out, 720x400
// pixels, and as its monitor showed them: at 4:3 (or with square pixels),
// as large as the window holds, centred on black. The font's pixels are
// blown up by whole factors and smoothed down to the final size (scaler.h),
// so that no more than one pixel at a glyph's edge is blended. It is drawn
// only when the game waits with a screen that changed, and then only the
// cells that changed, or all of it when the desktop asks; while the game
// waits the front blocks on SDL's event queue until an event or the wait's
// deadline, and never polls.
#include "window/window.h"

#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/kamenicky.h"
#include "console/wait_ms.h"
#include "language/texts.h"
#include "window/desktop_x11.h"
#include "window/icon.h"
#include "window/layout.h"
#include "window/picture.h"
#include "window/renderer.h"
#include "window/scaler.h"
#include "window/sdl_handles.h"
#include "window/speaker.h"
#include "window/speech.h"
#include "window/window_keys.h"
#include "window/window_state.h"

namespace korvan {

namespace {

using namespace std::chrono_literals;
using window::kPictureHeight;
using window::kPictureWidth;
using window::Rect;
using window::Size;

// How long the window manager may take to tell the frame it puts around the
// window.
constexpr auto kFramePatience = 300ms;

// What the game waits for, as far as the keys need to know it.
struct Waiting {
    enum class For { Nothing, Key, Line };
    For now = For::Nothing;  // Nothing: the game is not waiting (it polls)
    // The deadline that ended the last wait, until the game waits or polls
    // again: a tone stopped right after it ends at that moment, however late
    // a busy machine woke the game, and lasts as long as the game timed it.
    std::optional<Backend::TimePoint> lapsed;
};

// What of the window has to be drawn again at the next present.
struct Damage {
    bool all = true;            // the whole window, the black around the picture too
    std::vector<Rect> picture;  // else these parts of the 720x400 picture
    bool any() const { return all || !picture.empty(); }
};

// The window's size and full screen, as the player has set them.
struct Placement {
    Size normal;  // the window's last size out of full screen and not maximised
    // Full screen by the window itself, where no window manager gives it:
    // the window over the whole display, and the place it came from.
    bool ownFullScreen = false;
    SDL_Rect beforeOwnFullScreen{0, 0, 0, 0};
    // Full screen as the last game ended, once the window has shown itself.
    bool fullScreenAtStart = false;
};

// Everything SDL must be told before it opens the display.
void prepareSdl() {
    // SIGINT and SIGTERM keep their usual effect; the desktop's screen saver
    // may come while the game waits for the player.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A window among others: the desktop's compositor stays on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "korvan2");
    // Closing the window is the game's to answer.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The desktop knows the window by the desktop entry's name.
    ::setenv("SDL_VIDEO_X11_WMCLASS", "org.example.korvan2", 1);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.example.korvan2", 1);
    // Closing the window must not end the game by a stray error of the
    // window going away.
    window::x11SurviveGoneWindows();
}

// The pixel formats that the picture is drawn in straight away: 0xAARRGGBB
// and 0x00RRGGBB.
bool drawsInPlace(const SDL_Surface& s) {
    return s.format->format == SDL_PIXELFORMAT_ARGB8888 ||
           s.format->format == SDL_PIXELFORMAT_RGB888;
}

Rect intersection(const Rect& a, const Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

// Whether `e` asks for the window to be drawn again.
bool isRedrawRequest(const SDL_Event& e) {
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
        waiting_.lapsed.reset();  // a tone stopped after it ends after it
        speaker_.on(hertz);
    }
    void toneOff() override { speaker_.off(waiting_.lapsed); }
    void finish(const Screen& screen, int code) override;
    void cue(Cue c) override {
        if (speech_) speech_->cue(c);
    }

private:
    // The window, hidden, at its first size and place.
    void openWindow(const std::optional<window::WindowState>& was, std::optional<int> scale);
    void show(const Screen& screen);
    void handle(const SDL_Event& e, std::deque<std::uint8_t>& keys);
    void keyPressed(const SDL_KeyboardEvent& key, std::deque<std::uint8_t>& keys);
    // An event that asks for the window to be drawn again: all of it is.
    // False for any other event.
    bool redrawAsked(const SDL_Event& e);
    void present();
    void drawPicture(SDL_Surface& target, const Rect& picture, const Rect& part);
    bool fullScreen() const;
    void toggleFullScreen();
    void showPointer(bool shown);
    void setIcon();
    // The window as it is now, kept for the next start.
    void remember();
    // The window was asked to close.
    void closeAsked(std::deque<std::uint8_t>& keys);
    // Blocks until an event arrives or `until` has passed; the speaker's own
    // moment counts too.
    bool nextEvent(std::optional<TimePoint> until, SDL_Event& e);
    [[noreturn]] void hangUp();

    window::SdlVideo video_;
    window::Speaker speaker_;
    std::unique_ptr<window::Speech> speech_;
    bool briefPlaces_ = true;  // the voice's places, as remembered (Ctrl-K)
    Uint32 speechEvent_ = 0;   // the voice's news
    window::WindowHandle window_;
    double pixelsPerPoint_ = 1.0;  // more than 1 on a HiDPI desktop

    window::Aspect aspect_ = window::Aspect::Monitor;
    bool integer_ = false;
    std::filesystem::path stateFile_;
    Placement placement_;
    Waiting waiting_;
    window::KeyReader keyReader_;
    bool pointerShown_ = true;

    Screen last_;                  // the screen the game last waited on
    std::optional<Screen> shown_;  // the screen that picture_ holds
    std::vector<std::uint32_t> picture_ =
        std::vector<std::uint32_t>(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    std::optional<window::Scaler> scaler_;  // for the picture's size in the window
    // The picture in 0xAARRGGBB where the window's pixels take another
    // format, copied to them by SDL.
    window::SurfaceHandle converted_;
    Damage damage_;
};

WindowBackend::WindowBackend(const WindowSettings& settings)
    : speaker_(settings.mute),
      integer_(settings.integer),
      stateFile_(window::stateFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
    // The window as the last game left it, unless the command line says
    // otherwise: a size of its own, or another aspect than the one it had.
    std::optional<window::WindowState> was;
    if (!stateFile_.empty()) {
        std::string note;
        was = window::loadState(stateFile_, note);
        if (!note.empty()) std::fprintf(stderr, "korvan2: %s\n", note.c_str());
    }
    aspect_ = settings.aspect ? *settings.aspect : was ? was->aspect : window::Aspect::Monitor;
    if (was) briefPlaces_ = was->briefPlaces;
    if (was && (settings.scale || was->aspect != aspect_)) was.reset();
    openWindow(was, settings.scale);
    // Before the window manager first sees the window: the smallest window
    // that shows the picture at scale 1, for the window manager to keep to,
    // and the icon.
    const Size base = window::baseSize(aspect_);
    SDL_SetWindowMinimumSize(window_.get(), static_cast<int>(std::ceil(base.w / pixelsPerPoint_)),
                             static_cast<int>(std::ceil(base.h / pixelsPerPoint_)));
    setIcon();
    if (was && was->maximised) SDL_MaximizeWindow(window_.get());
    SDL_ShowWindow(window_.get());
    SDL_StartTextInput();
    placement_.fullScreenAtStart = was && was->fullScreen;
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
    speech_->setBrief(briefPlaces_);
}

void WindowBackend::openWindow(const std::optional<window::WindowState>& was,
                               std::optional<int> scale) {
    const std::string title = kam::toUtf8(
        // TRANSLATORS: the window's title, as the desktop shows it.
        // room: 60
        "Organizácia Korvan 2 - Mestá bez zákonov"_t);
    const Size base = window::baseSize(aspect_);
    window_.reset(SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, base.w, base.h,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw window::sdlError(std::string("Okno sa nedá otvoriť"_m));
    window::chooseFramebuffer(window_.get());
    // Scales count real pixels: on a HiDPI desktop a window point holds
    // several of them.
    int pixelsWide = base.w, pixelsHigh = base.h;
    SDL_GetWindowSizeInPixels(window_.get(), &pixelsWide, &pixelsHigh);
    pixelsPerPoint_ = std::max(1.0, double(pixelsWide) / base.w);
    const double ratio = pixelsPerPoint_;

    SDL_Rect desktop{0, 0, 0, 0};
    Size size = scale ? window::scaledSize(aspect_, *scale) : base;
    const bool onDesktop = SDL_GetDisplayUsableBounds(0, &desktop) == 0;
    const Rect usable{desktop.x, desktop.y, desktop.w, desktop.h};
    // The window and the frame around it inside the desktop's work area.
    const window::Frame frame =
        onDesktop ? window::x11FrameExtents(window_.get(), kFramePatience).value_or(window::Frame{})
                  : window::Frame{};
    const Rect room = window::roomInside(usable, frame);
    if (was) {
        size = was->size;
        if (onDesktop) size = {std::min(size.w, room.w), std::min(size.h, room.h)};
    } else {
        if (onDesktop)
            size = window::openingSize({int(usable.w * ratio), int(usable.h * ratio)},
                                       {int(room.w * ratio), int(room.h * ratio)}, aspect_,
                                       integer_, scale);
        size = {static_cast<int>(std::ceil(size.w / ratio)),
                static_cast<int>(std::ceil(size.h / ratio))};
    }
    SDL_SetWindowSize(window_.get(), size.w, size.h);
    const Rect at = window::centredFrame(usable, frame, size);
    if (onDesktop) SDL_SetWindowPosition(window_.get(), at.x, at.y);
    // The window's pixels once it has its size, so that a graphics card's
    // renderer starts with the right one; that renderer makes the window
    // anew for itself, which then forgets where it was to stand.
    if (SDL_GetWindowSurface(window_.get()) == nullptr)
        throw window::sdlError(std::string("Do okna sa nedá kresliť"_m));
    if (onDesktop) SDL_SetWindowPosition(window_.get(), at.x, at.y);
    placement_.normal = size;
}

WindowBackend::~WindowBackend() {
    if (speech_) briefPlaces_ = speech_->brief();
    speech_.reset();  // its thread ends before the events it wakes
    remember();
}

void WindowBackend::show(const Screen& screen) {
    last_ = screen;
    if (!shown_) {
        window::paint(screen, window::kWholePicture, window::kColours, picture_.data());
        damage_.all = true;
    } else if (!(screen == *shown_)) {
        for (const Rect& area : window::changedAreas(*shown_, screen)) {
            window::paint(screen, area, window::kColours, picture_.data());
            damage_.picture.push_back(area);
        }
    }
    shown_ = screen;
}

void WindowBackend::present() {
    if (!shown_) show(last_);
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) return;  // drawn again once the desktop asks
    // Where the window's pixels are not in the picture's format, the picture
    // goes through a copy in it, which SDL converts.
    if (drawsInPlace(*surface)) {
        converted_.reset();
    } else if (!converted_ || converted_->w != surface->w || converted_->h != surface->h) {
        converted_.reset(SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                        SDL_PIXELFORMAT_ARGB8888));
        if (!converted_) return;
        damage_.all = true;
    }
    SDL_Surface& target = converted_ ? *converted_ : *surface;
    const Rect picture = window::placePicture({surface->w, surface->h}, aspect_, integer_);
    if (!scaler_ || scaler_->size() != Size{picture.w, picture.h}) {
        scaler_.emplace(Size{picture.w, picture.h});
        damage_.all = true;
    }
    // The part of the picture inside the window, in the picture's pixels.
    const Rect inside = intersection({0, 0, picture.w, picture.h},
                                     {-picture.x, -picture.y, surface->w, surface->h});
    std::vector<SDL_Rect> changed;
    if (damage_.all) SDL_FillRect(&target, nullptr, SDL_MapRGB(target.format, 0, 0, 0));
    if (SDL_LockSurface(&target) != 0) return;
    if (damage_.all) {
        drawPicture(target, picture, inside);
        changed.push_back({0, 0, surface->w, surface->h});
    } else {
        for (const Rect& area : damage_.picture) {
            const Rect part = intersection(scaler_->reach(area), inside);
            if (part.w == 0) continue;
            drawPicture(target, picture, part);
            changed.push_back({picture.x + part.x, picture.y + part.y, part.w, part.h});
        }
    }
    SDL_UnlockSurface(&target);
    if (converted_)
        for (SDL_Rect r : changed) SDL_BlitSurface(converted_.get(), &r, surface, &r);
    if (!changed.empty())
        SDL_UpdateWindowSurfaceRects(window_.get(), changed.data(),
                                     static_cast<int>(changed.size()));
    damage_ = Damage{false, {}};
    if (std::exchange(placement_.fullScreenAtStart, false)) toggleFullScreen();
}

void WindowBackend::drawPicture(SDL_Surface& target, const Rect& picture, const Rect& part) {
    auto* row = static_cast<std::uint8_t*>(target.pixels) +
                static_cast<std::ptrdiff_t>(picture.y + part.y) * target.pitch;
    auto* out = reinterpret_cast<std::uint32_t*>(row) + picture.x + part.x;
    scaler_->draw(picture_.data(), part, out, target.pitch / 4);
}

bool WindowBackend::fullScreen() const {
    return placement_.ownFullScreen ||
           (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowBackend::toggleFullScreen() {
    SDL_Window* w = window_.get();
    const bool full = fullScreen();
    if (placement_.ownFullScreen) {
        const SDL_Rect& was = placement_.beforeOwnFullScreen;
        SDL_SetWindowPosition(w, was.x, was.y);
        SDL_SetWindowSize(w, was.w, was.h);
        placement_.ownFullScreen = false;
    } else if (full) {
        SDL_SetWindowFullscreen(w, 0);
    } else {
        SDL_Rect& was = placement_.beforeOwnFullScreen;
        SDL_GetWindowPosition(w, &was.x, &was.y);
        SDL_GetWindowSize(w, &was.w, &was.h);
        SDL_Rect display{0, 0, 0, 0};
        if (window::x11WindowManager(w) == false &&
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &display) == 0) {
            // No window manager to give full screen: the window covers the
            // display itself, which it can where nothing manages windows.
            SDL_SetWindowPosition(w, display.x, display.y);
            SDL_SetWindowSize(w, display.w, display.h);
            SDL_RaiseWindow(w);
            placement_.ownFullScreen = true;
        } else {
            SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    }
    // The text screen had no mouse pointer; it comes back when the mouse
    // moves.
    showPointer(full);
    damage_.all = true;
}

void WindowBackend::showPointer(bool shown) {
    if (shown == pointerShown_) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointerShown_ = shown;
}

void WindowBackend::setIcon() {
    if (window::kIcons.empty()) return;
    // SDL gives the desktop one size; on X11 the window manager gets them
    // all and picks.
    const window::IconImage& largest = window::kIcons.back();
    const window::SurfaceHandle icon(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(largest.argb), largest.width, largest.height, 32,
        largest.width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
    window::x11SetIcons(window_.get(), window::kIcons);
}

void WindowBackend::remember() {
    if (stateFile_.empty() || !window_) return;
    window::WindowState state;
    state.aspect = aspect_;
    state.fullScreen = fullScreen();
    state.maximised = !placement_.ownFullScreen &&
                      (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
    state.size = placement_.normal;
    state.briefPlaces = speech_ ? speech_->brief() : briefPlaces_;
    window::saveState(stateFile_, state);
}

void WindowBackend::closeAsked(std::deque<std::uint8_t>& keys) {
    // The game answers a close with its quit question; a second close, or
    // one where no game is in play, ends it at once.
    if (!closeRequest().ask(keys.size())) hangUp();
}

bool WindowBackend::redrawAsked(const SDL_Event& e) {
    if (!isRedrawRequest(e)) return false;
    damage_.all = true;
    // The size that the window comes back to out of full screen and
    // maximised, as it changes.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        !placement_.ownFullScreen &&
        (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0)
        SDL_GetWindowSize(window_.get(), &placement_.normal.w, &placement_.normal.h);
    return true;
}

void WindowBackend::handle(const SDL_Event& e, std::deque<std::uint8_t>& keys) {
    if (redrawAsked(e)) return;
    // A quit from the session ends the game at once.
    if (e.type == SDL_QUIT) hangUp();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
        closeAsked(keys);
        return;
    }
    if (speech_ && e.type == speechEvent_) {
        // The voice was lost: a short low tone, once.
        if (speech_->takeLoss()) speaker_.beep(220.0, 150ms);
        return;
    }
    switch (e.type) {
        case SDL_KEYDOWN: keyPressed(e.key, keys); break;
        case SDL_KEYUP: keyReader_.released(); break;
        case SDL_TEXTINPUT:
            for (char c : keyReader_.typed(e.text.text))
                keys.push_back(static_cast<std::uint8_t>(c));
            break;
        case SDL_MOUSEMOTION: showPointer(true); break;
        default: break;
    }
}

void WindowBackend::keyPressed(const SDL_KeyboardEvent& key, std::deque<std::uint8_t>& keys) {
    if (speech_ && speech_->keyDown(key.keysym.sym, key.keysym.mod, key.repeat != 0, last_)) {
        keyReader_.owned();
        return;
    }
    // Typing over the picture hides the pointer.
    if (!window::isModifierKey(key.keysym.sym)) showPointer(false);
    const window::KeyAction a = keyReader_.pressed(key.keysym, waiting_.now == Waiting::For::Line);
    if (a.toggleFullScreen) toggleFullScreen();
    for (char c : a.bytes) keys.push_back(static_cast<std::uint8_t>(c));
}

bool WindowBackend::nextEvent(std::optional<TimePoint> until, SDL_Event& e) {
    if (const auto due = speaker_.due()) until = until ? std::min(*until, *due) : *due;
    if (!until) return SDL_WaitEvent(&e) == 1;
    return SDL_WaitEventTimeout(&e, ceilMs(*until - now())) == 1;
}

void WindowBackend::poll(std::deque<std::uint8_t>& keys) {
    waiting_.lapsed.reset();
    waiting_.now = Waiting::For::Nothing;
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) handle(e, keys);
    if (damage_.any()) present();
    speaker_.service(now());
}

void WindowBackend::wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
                         std::deque<std::uint8_t>& keys) {
    waiting_.now = kind == WaitKind::Line ? Waiting::For::Line : Waiting::For::Key;
    waiting_.lapsed.reset();
    const TimePoint entered = now();
    if (speech_) speech_->atWait(screen, kind);
    show(screen);
    const std::size_t before = keys.size();
    const unsigned closes = closeRequest().asked();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e) == 1) handle(e, keys);
        if (damage_.any()) present();
        speaker_.service(now());
        if (keys.size() > before || closeRequest().asked() != closes) return;
        if (deadline && now() >= *deadline) {
            waiting_.lapsed = std::max(*deadline, entered);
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
        if (damage_.any()) present();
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
        if (e.type == SDL_MOUSEMOTION) showPointer(true);
        redrawAsked(e);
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
    prepareSdl();
    return std::make_unique<WindowBackend>(settings);
}

}  // namespace korvan
