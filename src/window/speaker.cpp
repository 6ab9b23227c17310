#include "window/speaker.h"
#include "language/texts.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvan::window {

using namespace std::chrono_literals;

std::int64_t ToneTrack::sampleAt(Clock::time_point t) const {
    const std::int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(t - origin_).count();
    // Rounded up: a switch never plays before its moment.
    const std::int64_t scaled = ns * rate_;
    constexpr std::int64_t kNs = 1'000'000'000;
    // At 48000 Hz, 1 ms after the origin is sample 48 and a nanosecond later is 49; below zero,
    // division that truncates already rounds up.
    return scaled >= 0 ? (scaled + kNs - 1) / kNs : -((-scaled) / kNs);
}

std::chrono::nanoseconds ToneTrack::timeOfSample(std::int64_t k) const {
    return std::chrono::nanoseconds(k * 1'000'000'000 / rate_);
}

void ToneTrack::render(std::int16_t* out, int count, Clock::time_point now) {
    // Only with nothing sounding or queued can the origin move without cutting or stretching a
    // tone.
    if (!anchored_ || silent()) {
        origin_ = now - lag_;
        next_ = 0;
        anchored_ = true;
    }
    int i = 0;
    while (i < count) {
        int run = count - i;
        if (!changes_.empty()) {
            const Change& c = changes_.front();
            std::int64_t k = sampleAt(c.at);
            if (k < next_) {
                // Too late for its moment: it plays now, and the samples are
                // laid anew from here.
                origin_ = c.at - timeOfSample(next_);
                k = next_;
            }
            if (k == next_) {
                // A tone after silence starts a fresh period; a change of pitch keeps the phase,
                // so the wave runs on without a jump.
                if (c.hertz > 0.0 && hertz_ == 0.0) phase_ = 0.0;
                hertz_ = c.hertz;
                changes_.pop_front();
                // Looks at the queue again, so of several changes due on one sample the last wins.
                continue;
            }
            // Stops the run at the next switch: with k = 100, next_ = 40 and 512 samples left, 60
            // are written first.
            if (k - next_ < run) run = static_cast<int>(k - next_);
        }
        if (hertz_ == 0.0) {
            for (int j = 0; j < run; ++j) out[i + j] = 0;
        } else {
            const double step = hertz_ / rate_;
            for (int j = 0; j < run; ++j) {
                out[i + j] = phase_ < 0.5 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
                phase_ += step;
                if (phase_ >= 1.0) phase_ -= 1.0;
            }
        }
        i += run;
        next_ += run;
    }
}

namespace {

// ALSA writes what goes wrong to the error output itself, eight lines where
// there is no sound card; a handler of its errors that says nothing keeps it
// quiet. SDL loads the library by its name when it needs it, and gets the
// same one that is loaded here, which stays loaded for good.
extern "C" void alsaSaysNothing(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    // Only where SDL may choose ALSA.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER");
        driver != nullptr && *driver != '\0' && std::strstr(driver, "alsa") == nullptr)
        return;
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (const auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(&alsaSaysNothing);
}

}  // namespace

Speaker::~Speaker() { close(); }

bool Speaker::open() {
    if (device_ != 0) return true;
    if (mute_ || broken_) return false;
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "korvan2: %s\n",
                     korvan::fill("bez zvuku: {why}"_m, {{"why", SDL_GetError()}}).c_str());
        broken_ = true;
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Speaker::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device takes, so the callback always gets
    // the format asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "korvan2: %s\n",
                     korvan::fill("bez zvuku: {why}"_m, {{"why", SDL_GetError()}}).c_str());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        broken_ = true;
        return false;
    }
    // Each buffer plays what happened a buffer and a margin ago.
    const auto buffer =
        std::chrono::nanoseconds(std::int64_t{have.samples} * 1'000'000'000 / kRate);
    // About a sixth of full scale: clearly heard, never harsh.
    track_ = std::make_unique<ToneTrack>(kRate, std::int16_t{5500}, buffer + 10ms);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    track_.reset();
}

void Speaker::fill(void* self, Uint8* stream, int len) {
    auto* s = static_cast<Speaker*>(self);
    // len counts bytes, two to each mono sample.
    s->track_->render(reinterpret_cast<std::int16_t*>(stream), len / 2, Clock::now());
}

void Speaker::on(double hertz) {
    if (!open()) return;
    // Taken once the device is open, so that opening it never shortens the
    // tone.
    const auto at = Clock::now();
    SDL_LockAudioDevice(device_);
    track_->on(hertz, at);
    SDL_UnlockAudioDevice(device_);
    sounding_ = true;
}

void Speaker::off(std::optional<Clock::time_point> at) {
    // A repeated off is ignored, so it cannot put off the closing.
    if (device_ == 0 || !sounding_) return;
    if (!at) at = Clock::now();
    SDL_LockAudioDevice(device_);
    track_->off(*at);
    SDL_UnlockAudioDevice(device_);
    sounding_ = false;
    silentSince_ = *at;
}

void Speaker::beep(double hertz, Clock::duration length) {
    if (sounding_) return;
    on(hertz);
    off(Clock::now() + length);
}

std::optional<Speaker::Clock::time_point> Speaker::due() const {
    if (device_ == 0 || sounding_) return std::nullopt;
    return silentSince_ + 1s;
}

void Speaker::service(Clock::time_point now) {
    if (const auto d = due(); d && now >= *d) close();
}

}  // namespace korvan::window
