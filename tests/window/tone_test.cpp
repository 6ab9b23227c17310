// The speaker's samples: a tone lasts as long as it sounded on the clock,
// at its pitch, however the audio device's buffers fall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/console.h"
#include "window/speaker.h"

namespace korvan::window {
namespace {

using namespace std::chrono_literals;
using Clock = ToneTrack::Clock;

constexpr int kRate = 48000;
constexpr int kBuffer = 512;
constexpr std::int16_t kAmp = 1000;

struct Sound {
    std::vector<std::int16_t> samples;
    // The first and one past the last sample that sounds.
    std::size_t first() const {
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (samples[i] != 0) return i;
        return samples.size();
    }
    std::size_t end() const {
        for (std::size_t i = samples.size(); i > 0; --i)
            if (samples[i - 1] != 0) return i;
        return 0;
    }
    std::vector<std::size_t> risingEdges() const {
        std::vector<std::size_t> out;
        for (std::size_t i = 1; i < samples.size(); ++i)
            if (samples[i - 1] <= 0 && samples[i] > 0) out.push_back(i);
        return out;
    }
};

// Buffers asked for every `period` from t0 on, until `until`.
Sound play(ToneTrack& track, Clock::time_point t0, Clock::duration period, Clock::duration until,
           const std::function<void(Clock::time_point)>& atEach = {}) {
    Sound s;
    for (auto t = t0; t < t0 + until; t += period) {
        if (atEach) atEach(t);
        std::int16_t buf[kBuffer];
        track.render(buf, kBuffer, t);
        s.samples.insert(s.samples.end(), buf, buf + kBuffer);
    }
    return s;
}

TEST(ToneTrack, TheSaveErrorBeepLastsItsThirtyStepsAtTheTimersPitch) {
    const double hz = Console::timerPitch(700);
    EXPECT_NEAR(hz, 700.2, 0.05);
    const auto t0 = Clock::time_point{} + 100s;
    const auto on = t0 + 37ms, off = on + 30 * Console::kStep;
    // The device asks a little faster than it plays, as a real one may.
    ToneTrack track(kRate, kAmp, 21ms);
    bool switchedOn = false, switchedOff = false;
    const Sound s = play(track, t0, 10ms, 300ms, [&](Clock::time_point t) {
        if (!switchedOn && t >= on) track.on(hz, on), switchedOn = true;
        if (!switchedOff && t >= off) track.off(off), switchedOff = true;
    });
    ASSERT_LT(s.first(), s.end());
    const double ms = double(s.end() - s.first()) * 1000.0 / kRate;
    EXPECT_NEAR(ms, 44.994, 0.05);
    const auto edges = s.risingEdges();
    ASSERT_GE(edges.size(), 30u);
    EXPECT_NEAR(double(edges.size() - 1) * kRate / double(edges.back() - edges.front()), hz, 2.0);
    for (std::int16_t v : s.samples) ASSERT_TRUE(v == 0 || v == kAmp || v == -kAmp);
    EXPECT_TRUE(track.silent());
}

TEST(ToneTrack, ASwitchTooLateForItsMomentKeepsTheDistanceToTheNext) {
    // The tone was switched on long before the device was first asked (it
    // was being opened): it starts at once and still lasts its 45 ms.
    const auto t0 = Clock::time_point{} + 100s;
    ToneTrack track(kRate, kAmp, 5ms);
    track.on(440.0, t0 - 200ms);
    track.off(t0 - 200ms + 45ms);
    const Sound s = play(track, t0, 10ms, 200ms);
    EXPECT_EQ(s.first(), 0u);
    EXPECT_NEAR(double(s.end() - s.first()) * 1000.0 / kRate, 45.0, 0.05);
}

TEST(ToneTrack, ANewPitchWhileSoundingGoesOnWithoutASilence) {
    const auto t0 = Clock::time_point{} + 100s;
    ToneTrack track(kRate, kAmp, 20ms);
    track.on(500.0, t0);
    track.on(1000.0, t0 + 50ms);
    track.off(t0 + 100ms);
    const Sound s =
        play(track, t0, std::chrono::nanoseconds(1'000'000'000LL * kBuffer / kRate), 300ms);
    EXPECT_NEAR(double(s.end() - s.first()) * 1000.0 / kRate, 100.0, 0.05);
    // No run of silence inside the tone longer than half a period.
    std::size_t run = 0, longest = 0;
    for (std::size_t i = s.first(); i < s.end(); ++i) {
        run = s.samples[i] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, 0u);
    // 25 periods of 500 Hz, then 50 of 1000 Hz.
    EXPECT_NEAR(double(s.risingEdges().size()), 75.0, 1.0);
}

// A switch lands on the first sample at or after its moment: never one
// early, never one late. Sample 480 of 48 kHz plays exactly 10 ms in.
TEST(ToneTrack, ASwitchFallsOnTheSampleOfItsMoment) {
    const auto t0 = Clock::time_point{} + 100s;
    constexpr auto kLag = 20ms;
    const struct {
        std::chrono::nanoseconds on, off;
        std::size_t first, end;
    } cases[] = {
        {10ms, 15ms, 480, 720},
        {10ms + 1ns, 15ms + 1ns, 481, 721},
        {10ms - 1ns, 15ms - 1ns, 480, 720},
        {10ms - 20'833ns, 15ms - 20'834ns, 480, 719},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on.count() << " ns");
        ToneTrack track(kRate, kAmp, kLag);
        // Sample 0 plays at t0 - lag, when the device is first asked at t0.
        const auto origin = t0 - kLag;
        track.on(1000.0, origin + c.on);
        track.off(origin + c.off);
        const Sound s = play(track, t0, 10ms, 60ms);
        EXPECT_EQ(s.first(), c.first);
        EXPECT_EQ(s.end(), c.end);
    }
}

TEST(ToneTrack, SilenceIsZeros) {
    ToneTrack track(kRate, kAmp, 20ms);
    const Sound s = play(track, Clock::time_point{} + 1s, 10ms, 100ms);
    EXPECT_EQ(s.first(), s.samples.size());
}

}  // namespace
}  // namespace korvan::window
