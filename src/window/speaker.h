// The PC speaker in the window: a square wave, switched on and off by the
// game, played through SDL's audio.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace korvan::window {

// The speaker's sound as samples: tones switched on and off at moments of
// the steady clock, written into audio buffers as they are asked for.
//
// A buffer asked for at `now` plays what happened at `now - lag`, so every
// switch is known before its sample is written, and a switch lands on the
// sample of its moment: a tone lasts exactly as long as it sounded on the
// clock. A switch that comes too late for its moment lands on the next
// sample written, and the later switches keep their distance to it. While
// the speaker is silent the samples are laid anew against the clock, so the
// audio device's own clock never drifts away from the game's.
class ToneTrack {
public:
    using Clock = std::chrono::steady_clock;

    ToneTrack(int rate, std::int16_t amplitude, Clock::duration lag)
        : rate_(rate), amplitude_(amplitude), lag_(lag) {}

    // A tone of `hertz` from `at` on (a new pitch if one sounds); a switch
    // planned for later than `at` is dropped.
    void on(double hertz, Clock::time_point at) { plan({at, hertz}); }
    // Silence from `at` on.
    void off(Clock::time_point at) { plan({at, 0.0}); }

    void render(std::int16_t* out, int count, Clock::time_point now);

    // Nothing sounds and no switch waits to be played.
    bool silent() const { return hertz_ == 0.0 && changes_.empty(); }

private:
    struct Change {
        Clock::time_point at;
        double hertz;  // 0: silence
    };

    void plan(Change c) {
        while (!changes_.empty() && changes_.back().at > c.at) changes_.pop_back();
        changes_.push_back(c);
    }
    std::int64_t sampleAt(Clock::time_point t) const;
    std::chrono::nanoseconds timeOfSample(std::int64_t k) const;

    int rate_;
    std::int16_t amplitude_;
    Clock::duration lag_;
    std::deque<Change> changes_;
    bool anchored_ = false;
    Clock::time_point origin_{};  // when sample 0 plays
    std::int64_t next_ = 0;       // the next sample to write
    double hertz_ = 0.0;          // what sounds now; 0: silence
    double phase_ = 0.0;          // within the wave's period, 0 to 1
};

// The speaker on SDL's audio device. The device is opened at the first tone
// and closed again a second after the last one ended, so that a silent game
// keeps no audio thread awake. Muted, or without a working audio device,
// the speaker stays silent.
class Speaker {
public:
    using Clock = std::chrono::steady_clock;

    explicit Speaker(bool mute) : mute_(mute) {}
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void on(double hertz);
    // Silence from `at` (a moment just past) or from now.
    void off(std::optional<Clock::time_point> at = std::nullopt);

    // A short tone of the window's own, unless the game's is sounding.
    void beep(double hertz, Clock::duration length);

    // When the speaker has something to do (close the device), if ever.
    std::optional<Clock::time_point> due() const;
    void service(Clock::time_point now);

    static constexpr int kRate = 48000;

private:
    bool open();
    void close();
    static void SDLCALL fill(void* self, Uint8* stream, int len);

    bool mute_;
    bool broken_ = false;
    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<ToneTrack> track_;
    bool sounding_ = false;
    Clock::time_point silentSince_{};
};

}  // namespace korvan::window
