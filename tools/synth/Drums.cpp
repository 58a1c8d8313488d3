/*
 * Synthesises drum hits and noise sweeps sample by sample and adds them to a track from a given
 * start time. Pitched parts come from sines and hiss from filtered noise, each shaped by a curve
 * that fades it out. Filters and noise are made anew for each hit, so nothing carries over from
 * one to the next.
 */
#include "Drums.h"

#include <cmath>
#include <numbers>

#include "Wav.h"

namespace synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Noise NoiseAt(const Track& track, double start) {
    // The product wraps at 32 bits. The multiplier is odd, so different 32-bit start indices get
    // different seeds, while two hits on the same sample share their noise.
    return Noise(static_cast<std::uint32_t>(track.IndexOf(start)) * 2654435761u + 12345u);
}

}  // namespace

void Kick(Track& track, double start, float volume) {
    const std::size_t first = track.IndexOf(start);
    // Three tenths of a second, by which time the body has faded to about 4%. Multiplying first
    // matters, as 3 / 10 alone is 0 in whole numbers.
    const int length = kSampleRate * 3 / 10;
    double phase = 0;
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // A fast pitch drop gives the thump; the body then rings low and short.
        const float hz = 45.0f + 110.0f * std::exp(-t * 35.0f);
        // The phase is summed in cycles because the pitch keeps changing, from 155 Hz at the start
        // to about 48 Hz after a tenth of a second. Multiplying the current pitch by the time
        // would bend the sweep.
        phase += hz / kSampleRate;
        const float body = std::sin(kTwoPi * static_cast<float>(phase)) * std::exp(-t * 11.0f);
        // A short ramp over the first 40 samples sharpens the attack: 0.3 at the start, 0.15 at
        // sample 20, then nothing.
        const float click = i < 40 ? (1.0f - i / 40.0f) * 0.3f : 0.0f;
        track.Add(first + i, (body + click) * volume);
    }
}

void Snare(Track& track, double start, float volume) {
    const std::size_t first = track.IndexOf(start);
    Noise noise = NoiseAt(track, start);
    // Together the two filters keep the band between about 1500 and 7000 Hz.
    OnePole high(1500.0f), low(7000.0f);
    const int length = kSampleRate / 4;
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float hiss = low.Lowpass(high.Highpass(noise.Next())) * std::exp(-t * 18.0f);
        const float tone = std::sin(kTwoPi * 185.0f * t) * std::exp(-t * 30.0f);
        track.Add(first + i, (hiss * 0.8f + tone * 0.5f) * volume);
    }
}

void Hat(Track& track, double start, float volume, bool open) {
    const std::size_t first = track.IndexOf(start);
    Noise noise = NoiseAt(track, start);
    OnePole high(7000.0f);
    // Decay and length go together: both kinds have fallen below 1% when they are cut off, so the
    // end makes no audible step.
    const float decay = open ? 14.0f : 60.0f;
    const int length = open ? kSampleRate / 3 : kSampleRate / 12;
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        track.Add(first + i, high.Highpass(noise.Next()) * std::exp(-t * decay) * volume);
    }
}

void NoiseSweep(Track& track, double start, double length, float fromHz, float toHz, float volume) {
    const std::size_t first = track.IndexOf(start);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    Noise noise = NoiseAt(track, start);
    OnePole high(fromHz), low(fromHz * 2.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        // The pitch moves by equal ratios, so it sounds even: from 500 to 8000 Hz the halfway
        // point is 2000. Both ends must be above zero.
        const float hz = fromHz * std::pow(toHz / fromHz, progress);
        high.SetCutoff(hz);
        // The upper cutoff stays an octave above the lower one. Retuning keeps each filter's
        // state, so the noise runs on unbroken.
        low.SetCutoff(hz * 2.0f);
        // Rises then falls, so the sweep fades in and out by itself.
        const float shape = std::sin(std::numbers::pi_v<float> * progress);
        track.Add(first + i, low.Lowpass(high.Highpass(noise.Next())) * shape * volume);
    }
}

}  // namespace synth
