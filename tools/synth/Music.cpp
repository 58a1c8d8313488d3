/*
 * Renders a song from text to samples. The three lines are parsed and their lengths checked before
 * any sound is made; then each instrument gets its own looping track, and these are mixed and
 * scaled at the end. The lead is played once from absolute pitches, while the bass and arpeggio
 * bars are replayed for each chord, moved to its root. Failures return an error with no samples,
 * so a half-filled track never leaves here.
 */
#include "Music.h"

#include <optional>

#include "Drums.h"
#include "Score.h"

namespace synth {
namespace {

// Notes are held a little short of their length so repeated pitches stay distinct.
constexpr float kGate = 0.85f;

// The root is the first note at or above rootFrom with the chord's pitch class. From 62, a G chord
// (class 7) gives 62 + (7 - 2 + 12) % 12 = 67, while C gives 72, because 60 would lie below the
// start. A note without a degree becomes '?', which DegreeOffset rejects, so absolute pitches make
// this return false.
bool PlayBar(Track& track, const Voice& voice, const ScoreResult& line, const Chord& chord, int rootFrom,
             double barStart, double sixteenth) {
    const int root = rootFrom + (chord.rootClass - rootFrom % 12 + 12) % 12;
    for (const ScoreNote& note : line.notes) {
        const std::optional<int> offset = DegreeOffset(chord, note.degree.value_or('?'));
        if (!offset) return false;
        track.Play(voice, {.start = barStart + note.startSixteenth * sixteenth,
                           .length = static_cast<float>(note.sixteenths * sixteenth) * kGate,
                           .midi = static_cast<float>(root + *offset)});
    }
    return true;
}

void PlayDrums(Track& track, const DrumBar& bar, double barStart, double sixteenth) {
    for (std::size_t step = 0; step < 16; ++step) {
        const double at = barStart + static_cast<double>(step) * sixteenth;
        // A lane shorter than 16 characters is silent for the rest of the bar. Characters other
        // than '.', 'g' and the hat's 'o' play as normal hits.
        auto hit = [step](std::string_view lane) { return step < lane.size() ? lane[step] : '.'; };
        if (char k = hit(bar.kick); k != '.') Kick(track, at, k == 'g' ? 0.5f : 1.0f);
        if (char s = hit(bar.snare); s != '.') Snare(track, at, s == 'g' ? 0.3f : 0.7f);
        if (char h = hit(bar.hat); h != '.')
            Hat(track, at, h == 'o' ? 0.22f : (h == 'g' ? 0.1f : 0.16f), h == 'o');
    }
}

}  // namespace

Rendered RenderSong(const Song& song) {
    // A beat is four sixteenths, so 120 BPM gives 0.125 s.
    const double sixteenth = 60.0 / song.bpm / 4.0;
    const int bars = static_cast<int>(song.chords.size());
    const double length = bars * 16 * sixteenth;

    const ScoreResult melody = ParseScore(song.melody);
    const ScoreResult bassLine = ParseScore(song.bassBar);
    const ScoreResult arpLine = ParseScore(song.arpBar);
    for (const auto* line : {&melody, &bassLine, &arpLine})
        if (!line->error.empty()) return {{}, "bad score " + line->error};
    if (melody.totalSixteenths != bars * 16) return {{}, "the melody does not fill the song's bars"};
    if (bassLine.totalSixteenths != 16 || arpLine.totalSixteenths != 16)
        return {{}, "the bass and arpeggio lines must be one bar each"};

    // All four tracks share one length, so the mix keeps their timing and notes ringing past the
    // end wrap to the start in each.
    Track lead(length, true), bass(length, true), arp(length, true), drums(length, true);
    for (const ScoreNote& note : melody.notes) {
        if (!note.midi) return {{}, "the melody uses chord degrees; it needs note names"};
        lead.Play(song.lead, {.start = note.startSixteenth * sixteenth,
                              .length = static_cast<float>(note.sixteenths * sixteenth) * kGate,
                              .midi = static_cast<float>(*note.midi)});
    }
    for (int bar = 0; bar < bars; ++bar) {
        const std::optional<Chord> chord = ParseChord(song.chords[bar]);
        if (!chord) return {{}, "unknown chord \"" + std::string(song.chords[bar]) + "\""};
        const double barStart = bar * 16 * sixteenth;
        if (!PlayBar(bass, song.bass, bassLine, *chord, song.bassRoot, barStart, sixteenth) ||
            !PlayBar(arp, song.arp, arpLine, *chord, song.arpRoot, barStart, sixteenth))
            return {{}, "the bass and arpeggio lines take chord degrees only"};
        PlayDrums(drums, bar == bars - 1 ? song.lastBarDrums : song.drums, barStart, sixteenth);
    }
    // A dotted-eighth echo on the lead fills the space between phrases.
    lead.Echo(3 * sixteenth, song.leadEcho, 0.6f);

    // The echo has to be applied before this point, while the lead is still on its own track;
    // later it would repeat the bass and drums too.
    Track mix(length, true);
    mix.Mix(lead, 1.0f);
    mix.Mix(bass, 1.0f);
    mix.Mix(arp, 1.0f);
    mix.Mix(drums, 0.5f);
    // Music sits under the effects; SDL's mixer adds channels, so leave them headroom.
    mix.Normalise(0.7f);
    return {mix.TakeSamples(), {}};
}

}  // namespace synth
