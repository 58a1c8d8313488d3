/*
 * Builds one-shot sound effects by layering notes, drum hits and noise sweeps into a track that
 * starts empty and grows as they are added. Note pitches are semitone offsets from the palette's
 * key, so changing the key transposes an effect's notes together. Layers go in first, then any
 * echo, since it repeats only what is already in the track, and Finish comes last. Because Finish
 * rescales the whole clip, volumes and velocities here set the balance between layers, not the
 * final loudness.
 */
#include "Effects.h"

#include "Drums.h"

namespace synth {
namespace {

// Effects play over the music, a little louder than it.
constexpr float kEffectPeak = 0.8f;

// The fades run before the scaling because they can lower the loudest sample, and the finished
// clip must still reach the peak. The samples are moved out, so the track is spent afterwards.
std::vector<float> Finish(Track& track) {
    track.FadeEdges(0.002, 0.02);
    track.Normalise(kEffectPeak);
    return track.TakeSamples();
}

float Midi(int base, int offset) {
    return static_cast<float>(base + offset);
}

}  // namespace

std::vector<float> Win(const Palette& p) {
    Track track(0, false);
    const int steps[] = {0, 4, 7};
    for (int i = 0; i < 3; ++i)
        track.Play(p.tone, {.start = i * 0.1, .length = 0.08f, .midi = Midi(p.key, steps[i])});
    // The long note sits an octave above the root while the chord below plays at -12, -8 and -5.
    // Those three notes sound together with it, so their volume is cut to 45 percent.
    Voice held = p.tone;
    held.vibratoSemitones = 0.25f;
    track.Play(held, {.start = 0.3, .length = 0.75f, .midi = Midi(p.key, 12)});
    Voice chord = p.tone;
    chord.volume *= 0.45f;
    for (int offset : {0, 4, 7})
        track.Play(chord, {.start = 0.3, .length = 0.75f, .midi = Midi(p.key, offset - 12)});
    const int sparkles[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i)
        track.Play(p.sparkle, {.start = 0.7 + i * 0.07,
                               .length = 0.05f,
                               .midi = Midi(p.key + p.sparkleShift, sparkles[i]),
                               .velocity = 0.6f});
    NoiseSweep(track, 0.3, 1.1, 3000, 9000, 0.08f);
    track.Echo(0.15, 0.25f, 0.4f);
    return Finish(track);
}

std::vector<float> Death(const Palette& p) {
    Track track(0, false);
    Kick(track, 0, 0.9f);
    Voice wobble = p.low;
    wobble.vibratoSemitones = 0.8f;
    wobble.vibratoHz = 7.0f;
    wobble.vibratoDelay = 0.05f;
    // With the default key of 72 this slides from 67 down to 48, a fall of 19 semitones.
    track.Play(wobble,
               {.start = 0.05, .length = 0.75f, .midi = Midi(p.key, -5), .glideTo = Midi(p.key, -24)});
    NoiseSweep(track, 0, 0.25, 2500, 400, 0.15f);
    return Finish(track);
}

std::vector<float> Coin(const Palette& p) {
    Track track(0, false);
    const int key = p.key + p.sparkleShift;
    track.Play(p.sparkle, {.start = 0, .length = 0.06f, .midi = Midi(key, 11)});
    // Starts as the first note's hold ends, so that note's release overlaps this one, five
    // semitones higher.
    track.Play(p.sparkle, {.start = 0.06, .length = 0.22f, .midi = Midi(key, 16)});
    return Finish(track);
}

std::vector<float> BoxOpen(const Palette& p) {
    Track track(0, false);
    NoiseSweep(track, 0, 0.35, 400, 6000, 0.25f);
    const int steps[] = {12, 16, 19, 24, 28};
    for (int i = 0; i < 5; ++i)
        track.Play(p.sparkle, {.start = 0.2 + i * 0.05,
                               .length = 0.05f,
                               .midi = Midi(p.key + p.sparkleShift, steps[i]),
                               .velocity = 0.5f + 0.1f * i});
    track.Echo(0.09, 0.3f, 0.35f);
    return Finish(track);
}

std::vector<float> Jump(const Palette& p) {
    Track track(0, false);
    track.Play(p.tone, {.start = 0, .length = 0.14f, .midi = Midi(p.key, -12), .glideTo = Midi(p.key, 7)});
    return Finish(track);
}

std::vector<float> Land(const Palette& p) {
    Track track(0, false);
    Kick(track, 0, 0.8f);
    NoiseSweep(track, 0, 0.1, 1500, 300, 0.3f);
    Voice thud = p.low;
    // With no sustain the thud dies away during its hold, as attack and decay take 0.062 s of 0.08
    // s.
    thud.envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.0f, .release = 0.02f};
    track.Play(thud, {.start = 0, .length = 0.08f, .midi = Midi(p.key, -24), .glideTo = Midi(p.key, -31)});
    return Finish(track);
}

std::vector<float> Click(const Palette& p) {
    Track track(0, false);
    Voice tick = p.sparkle;
    // The 0.02 s hold is just shorter than attack plus decay, 0.021 s, so the release follows at
    // once and the click lasts about 0.05 s.
    tick.envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.03f};
    track.Play(tick, {.start = 0, .length = 0.02f, .midi = Midi(p.key + p.sparkleShift, 19)});
    return Finish(track);
}

std::vector<float> Perfect(const Palette& p) {
    Track track(0, false);
    const int key = p.key + p.sparkleShift;
    const int steps[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i)
        track.Play(p.sparkle, {.start = i * 0.06, .length = 0.05f, .midi = Midi(key, steps[i])});
    Voice ring = p.sparkle;
    ring.volume *= 0.5f;
    ring.vibratoSemitones = 0.15f;
    for (int offset : {24, 28, 31})
        track.Play(ring, {.start = 0.24, .length = 0.4f, .midi = Midi(key, offset)});
    track.Echo(0.12, 0.25f, 0.3f);
    return Finish(track);
}

std::vector<float> Fever(const Palette& p) {
    Track track(0, false);
    // A climbing arpeggio over two octaves, quickening as it goes.
    const int chord[] = {0, 4, 7};
    double at = 0;
    for (int i = 0; i < 12; ++i) {
        // The gap shrinks from 0.09 s to 0.046 s, which puts the closing accent at 0.816 s. It
        // must stay positive, so this formula allows at most 23 notes. Pitches run from -12 at i =
        // 0 to 7 + 36 - 12 = 31 at i = 11.
        const double gap = 0.09 - 0.004 * i;
        track.Play(p.tone, {.start = at,
                            .length = static_cast<float>(gap) * 0.8f,
                            .midi = Midi(p.key, chord[i % 3] + 12 * (i / 3) - 12),
                            .velocity = 0.6f + 0.03f * i});
        at += gap;
    }
    NoiseSweep(track, 0, at + 0.2, 800, 8000, 0.12f);
    track.Play(p.sparkle, {.start = at, .length = 0.3f, .midi = Midi(p.key + p.sparkleShift, 24)});
    track.Echo(0.1, 0.3f, 0.35f);
    return Finish(track);
}

}  // namespace synth
