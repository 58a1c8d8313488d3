#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Wav.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the step of a discontinuous waveform over one sample on each side of the jump.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double PulseWave(double phase, double step, double duty) {
    double value = phase < duty ? 1.0 : -1.0;
    value += PolyBlep(phase, step);
    value -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), step);
    // Keep a narrow pulse centred on zero so it does not push a DC offset into the mix.
    return value - (2.0 * duty - 1.0);
}

}  // namespace

float Oscillate(Wave wave, double phase, double phaseStep, float bellIndex) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Wave::Square:
            return static_cast<float>(PulseWave(phase, phaseStep, 0.5));
        case Wave::Pulse25:
            return static_cast<float>(PulseWave(phase, phaseStep, 0.25));
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, phaseStep));
        case Wave::Bell: {
            // A modulator at four times the pitch, fading with the note, gives a struck, mallet-like
            // tone. A whole-number ratio keeps the wave continuous across each cycle.
            const double modulator = std::sin(kTwoPi * 4.0 * phase);
            // Above about 2 kHz the sidebands would fold back past Nyquist; thin them out instead.
            const double depth = bellIndex * std::min(1.0, 0.05 / phaseStep);
            return static_cast<float>(std::sin(kTwoPi * phase + depth * modulator));
        }
    }
    return 0.0f;
}

float MidiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

float Envelope::At(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    auto heldLevel = [this](float time) {
        if (time < attack) return time / attack;
        const float intoDecay = time - attack;
        if (intoDecay < decay) return 1.0f + (sustain - 1.0f) * (intoDecay / decay);
        return sustain;
    };
    if (t < held) return heldLevel(t);
    const float intoRelease = t - held;
    if (intoRelease >= release) return 0.0f;
    return heldLevel(held) * (1.0f - intoRelease / release);
}

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

OnePole::OnePole(float cutoffHz) {
    SetCutoff(cutoffHz);
}

void OnePole::SetCutoff(float cutoffHz) {
    const float nyquistSafe = std::clamp(cutoffHz, 1.0f, kSampleRate * 0.45f);
    coefficient_ = 1.0f - std::exp(static_cast<float>(-kTwoPi) * nyquistSafe / kSampleRate);
}

float OnePole::Lowpass(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

}  // namespace synth
