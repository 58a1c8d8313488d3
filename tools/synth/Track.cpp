/*
 * Synthesises notes into a sample buffer and applies effects to the buffer as a whole. Play, and
 * Mix for whole tracks, put sound in through Add, which alone decides whether an index past the
 * end wraps or makes the buffer grow. Echo, Normalise and FadeEdges then rework what is there, so
 * they affect only sound added before them.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

#include "Wav.h"

namespace synth {

Track::Track(double seconds, bool loops)
    : samples_(static_cast<std::size_t>(std::lround(seconds * kSampleRate))), loops_(loops) {}

// Times before zero are moved to the first sample.
std::size_t Track::IndexOf(double seconds) const {
    return static_cast<std::size_t>(std::max(0L, std::lround(seconds * kSampleRate)));
}

void Track::Add(std::size_t index, float value) {
    if (loops_) {
        // An empty loop has nowhere to wrap to, and the modulo below would divide by zero.
        if (samples_.empty()) return;
        index %= samples_.size();
    } else if (index >= samples_.size()) {
        samples_.resize(index + 1, 0.0f);
    }
    samples_[index] += value;
}

void Track::Play(const Voice& voice, const Note& note) {
    const float startHz = MidiToHz(note.midi);
    const float endHz = note.glideTo ? MidiToHz(*note.glideTo) : startHz;
    const auto total = static_cast<std::size_t>(voice.envelope.Length(note.length) * kSampleRate);
    const double detune = std::exp2(voice.detuneCents / 1200.0);
    const std::size_t first = IndexOf(note.start);

    OnePole stage1(voice.cutoffHz), stage2(voice.cutoffHz);
    double phase = 0, detunedPhase = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float glide = note.length > 0 ? std::min(t / note.length, 1.0f) : 1.0f;
        // Interpolates the frequency ratio, so the pitch moves by equal semitones in equal times:
        // from 440 to 110 Hz, halfway is 220. Through the release, glide stays at 1 and the end
        // pitch holds.
        float hz = startHz * std::pow(endHz / startHz, glide);
        if (voice.vibratoSemitones > 0 && t > voice.vibratoDelay) {
            // Vibrato reaches full depth a quarter of a second after its delay.
            const float depth = voice.vibratoSemitones * std::min((t - voice.vibratoDelay) * 4.0f, 1.0f);
            hz *= std::exp2(depth * std::sin(6.2831853f * voice.vibratoHz * t) / 12.0f);
        }
        const double step = hz / kSampleRate;
        const float bellIndex = voice.bellIndex * std::exp(-voice.bellFade * t);
        float value = Oscillate(voice.wave, phase, step, bellIndex);
        if (voice.detuneCents != 0) {
            // Averaging the two oscillators keeps the second from raising the peak level.
            value = 0.5f * (value + Oscillate(voice.wave, detunedPhase, step * detune, bellIndex));
            detunedPhase = std::fmod(detunedPhase + step * detune, 1.0);
        }
        // Phase is accumulated step by step, so glides and vibrato change the pitch without a jump
        // in the waveform.
        phase = std::fmod(phase + step, 1.0);
        value = stage2.Lowpass(stage1.Lowpass(value));
        Add(first + i, value * voice.envelope.At(t, note.length) * voice.volume * note.velocity);
    }
}

void Track::Mix(const Track& other, float gain) {
    for (std::size_t i = 0; i < other.samples_.size(); ++i) Add(i, other.samples_[i] * gain);
}

// The nth repeat has a level of wet * feedback^n: with 0.25 and 0.4, first 0.1, then 0.025. A
// one-shot track grows by six delays, room for six repeats of its last sample. On a loop the delay
// must not exceed the loop's length.
void Track::Echo(double delaySeconds, float feedback, float wet) {
    const std::size_t delay = std::max<std::size_t>(1, IndexOf(delaySeconds));
    const std::vector<float> dry = samples_;
    if (!loops_) samples_.resize(samples_.size() + delay * 6, 0.0f);
    const std::size_t size = samples_.size();
    // The delay line holds only the echoes; a loop runs twice so the echoes of its end reach its start.
    std::vector<float> echoes(size, 0.0f);
    const int passes = loops_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < size; ++i) {
            std::size_t from = 0;
            if (i >= delay)
                from = i - delay;
            else if (loops_)
                from = i + size - delay;
            else
                continue;
            // Past the original end there is no dry sound left, only earlier echoes to repeat.
            const float source = from < dry.size() ? dry[from] : 0.0f;
            echoes[i] = feedback * (source + echoes[from]);
        }
    }
    for (std::size_t i = 0; i < size; ++i) samples_[i] = (i < dry.size() ? dry[i] : 0.0f) + wet * echoes[i];
}

void Track::Normalise(float peak) {
    float loudest = 0;
    for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& sample : samples_) sample *= gain;
}

// The first and last samples become exactly zero. Fades are cut to the clip's length, and on a
// short clip they overlap and multiply.
void Track::FadeEdges(double inSeconds, double outSeconds) {
    const std::size_t size = samples_.size();
    const std::size_t in = std::min(size, IndexOf(inSeconds));
    const std::size_t out = std::min(size, IndexOf(outSeconds));
    for (std::size_t i = 0; i < in; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples_[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace synth
