#pragma once
#include <cstdint>

namespace synth {

enum class Wave { Sine, Triangle, Square, Pulse25, Saw, Bell };

// One sample of a waveform at phase in [0, 1). Square, pulse and saw are band-limited with
// polyBLEP so high notes do not alias into harshness. `bellIndex` is the FM depth of Bell.
float Oscillate(Wave wave, double phase, double phaseStep, float bellIndex);

float MidiToHz(float midi);

// Attack, decay to sustain while held, then release. Times in seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.08f;

    // Level at time t of a note held for `held` seconds; zero once the release is over.
    float At(float t, float held) const;
    float Length(float held) const { return held + release; }
};

// White noise from a 32-bit xorshift, so every build gives the same hiss.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();

private:
    std::uint32_t state_;
};

// A one-pole filter; cheap and soft, enough to round off bright waveforms.
class OnePole {
public:
    explicit OnePole(float cutoffHz);
    void SetCutoff(float cutoffHz);
    float Lowpass(float x);
    float Highpass(float x) { return x - Lowpass(x); }

private:
    float coefficient_ = 1;
    float state_ = 0;
};

}  // namespace synth
