#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "Dsp.h"

namespace synth {

// How an instrument sounds: waveform, envelope and a little movement.
struct Voice {
    Wave wave = Wave::Sine;
    Envelope envelope;
    float volume = 0.3f;
    float cutoffHz = 8000.0f;  // two one-pole stages round the top off
    float vibratoSemitones = 0.0f;
    float vibratoHz = 5.5f;
    float vibratoDelay = 0.15f;  // short notes stay steady, long ones start to sing
    float detuneCents = 0.0f;    // a second, detuned oscillator thickens the sound
    float bellIndex = 0.0f;      // FM depth at the attack of a Bell; it fades with the note
    float bellFade = 6.0f;       // per second
};

struct Note {
    double start = 0;     // seconds
    float length = 0.1f;  // held time in seconds; the release follows
    float midi = 69;
    std::optional<float> glideTo;  // pitch reached, exponentially, at the end of the held time
    float velocity = 1.0f;
};

// A mono buffer that notes and hits are added into. A looping track wraps whatever rings past its
// end back onto its start, so the loop point has no gap and no click.
class Track {
public:
    // A looping track has exactly `seconds` of samples; a one-shot track grows to fit its last note.
    Track(double seconds, bool loops);

    void Play(const Voice& voice, const Note& note);
    void Add(std::size_t index, float value);
    std::size_t IndexOf(double seconds) const;

    void Mix(const Track& other, float gain);
    // A feedback delay; on a looping track the echoes wrap round as well.
    void Echo(double delaySeconds, float feedback, float wet);
    // Scales so the loudest sample reaches `peak`; a silent track stays silent.
    void Normalise(float peak);
    // Short fades so a one-shot clip starts and ends at rest.
    void FadeEdges(double inSeconds, double outSeconds);

    bool loops() const { return loops_; }
    const std::vector<float>& samples() const { return samples_; }
    std::vector<float> TakeSamples() { return std::move(samples_); }

private:
    std::vector<float> samples_;
    bool loops_;
};

}  // namespace synth
