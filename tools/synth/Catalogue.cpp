/*
 * Lists the clips of two sound sets and binds each path to a function that renders it. Both sets
 * go through the same table of effects and differ in their song, their palette of voices and their
 * folder. Building the list renders nothing; the work is done when a clip's render function is
 * called.
 */
#include "Catalogue.h"

#include "Effects.h"
#include "Songs.h"

namespace synth {
namespace {

// Short envelopes keep this set crisp: the main tone peaks at 0.004 and has settled to its sustain
// level of 0.6 by 0.084.
Palette ChipPalette() {
    return {.tone = {.wave = Wave::Pulse25,
                     .envelope = {.attack = 0.004f, .decay = 0.08f, .sustain = 0.6f, .release = 0.08f},
                     .volume = 0.35f,
                     .cutoffHz = 5000},
            .sparkle = {.wave = Wave::Square,
                        .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.5f, .release = 0.15f},
                        .volume = 0.3f,
                        .cutoffHz = 7000},
            .low = {.wave = Wave::Square,
                    .envelope = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.7f, .release = 0.15f},
                    .volume = 0.35f,
                    .cutoffHz = 1500},
            .key = 72,
            .sparkleShift = 0};
}

// Longer decays and low sustain levels let the notes ring like struck bars: the main tone takes
// until 0.303 to fall to 0.3. The low voice is a plain triangle.
Palette BellPalette() {
    return {.tone = {.wave = Wave::Bell,
                     .envelope = {.attack = 0.003f, .decay = 0.3f, .sustain = 0.3f, .release = 0.3f},
                     .volume = 0.35f,
                     .cutoffHz = 7000,
                     .bellIndex = 2.0f,
                     .bellFade = 5},
            .sparkle = {.wave = Wave::Bell,
                        .envelope = {.attack = 0.002f, .decay = 0.2f, .sustain = 0.2f, .release = 0.25f},
                        .volume = 0.3f,
                        .cutoffHz = 6000,
                        .bellIndex = 1.5f,
                        .bellFade = 8},
            .low = {.wave = Wave::Triangle,
                    .envelope = {.attack = 0.005f, .decay = 0.25f, .sustain = 0.7f, .release = 0.2f},
                    .volume = 0.45f,
                    .cutoffHz = 2000},
            .key = 79,
            .sparkleShift = 0};
}

using Effect = std::vector<float> (*)(const Palette&);

struct NamedEffect {
    std::string_view name;
    Effect effect;
};
// A row added here gives both sets a new clip, named after its first field. The function must take
// a palette and return samples.
constexpr NamedEffect kEffects[] = {{"Win", Win},         {"Death", Death},     {"Coin", Coin},
                                    {"BoxOpen", BoxOpen}, {"Jump", Jump},       {"Land", Land},
                                    {"Click", Click},     {"Perfect", Perfect}, {"Fever", Fever}};

// The folder is put straight in front of the name, so it must bring its own slash: "Alt/" and
// "Coin" give "Alt/Coin.wav".
void AddSet(std::vector<Clip>& clips, std::string_view folder, Song (*song)(), const Palette& palette) {
    clips.push_back({std::string(folder) + "Music.wav", [song] { return RenderSong(song()); }});
    for (const auto& [name, effect] : kEffects)
        clips.push_back({std::string(folder).append(name).append(".wav"), [effect, palette] {
                             // The palette is captured by copy, since the caller's is a temporary
                             // that is gone before the clip is rendered. An effect leaves the
                             // second part of Rendered empty.
                             return Rendered{effect(palette), {}};
                         }});
}

}  // namespace

// Ten clips a set, the music first and then the nine effects, so twenty in all.
std::vector<Clip> AllClips() {
    std::vector<Clip> clips;
    AddSet(clips, "", BouncySong, ChipPalette());
    AddSet(clips, "Alt/", BreezySong, BellPalette());
    return clips;
}

}  // namespace synth
