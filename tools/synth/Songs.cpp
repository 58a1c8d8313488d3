/*
 * Holds the two tunes as data for RenderSong, each function filling in a fresh Song. The parts
 * must agree: the melody needs 16 sixteenths for every chord, and the bass and arpeggio exactly 16
 * each, rests included, or rendering returns an error. The texts are views of string literals,
 * which live as long as the program; text built at run time would have to outlive the Song.
 */
#include "Songs.h"

namespace synth {

// Both tempos give a whole number of samples per sixteenth at 44.1 kHz, so bars never drift.

Song BouncySong() {
    Song song;
    // A sixteenth is 60 / 140 / 4 s, or 4725 samples, so the twelve bars take 907200 samples.
    song.bpm = 140;
    song.chords = {"C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G"};
    // The pieces join into one string with no space between them, which parses because a bar line
    // ends a token by itself.
    song.melody =
        "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4 | D5:2 G5:2 B5:4 A5:2 G5:2 D5:4 |"
        "C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 E5:2 | F5:4 E5:2 D5:2 C5:4 -:4 |"
        "E5:2 G5:2 C6:4 D6:2 C6:2 G5:4 | B5:2 D6:2 B5:2 G5:2 A5:4 B5:4 |"
        "C6:3 A5:3 F5:2 A5:4 C6:4 | B5:4 A5:2 G5:2 D5:8 |"
        "A5:2 -:2 A5:2 C6:2 E6:4 D6:2 C6:2 | C6:2 A5:2 F5:4 A5:2 C6:2 A5:4 |"
        "G5:2 E5:2 C5:4 E5:2 G5:2 C6:4 | B5:4 D6:4 B5:2 A5:2 G5:4";
    song.bassBar = "R:3 R:1 O:2 R:2 F:2 R:2 O:2 F:2";
    song.arpBar = "R:1 T:1 F:1 O:1 R:1 T:1 F:1 O:1 R:1 T:1 F:1 O:1 R:1 T:1 F:1 O:1";
    song.bassRoot = 36;
    song.arpRoot = 60;
    // Six cents puts the second oscillator about 0.35 percent sharp, a slow beat of roughly 1.5 Hz
    // at 440 Hz.
    song.lead = {.wave = Wave::Pulse25,
                 .envelope = {.attack = 0.006f, .decay = 0.12f, .sustain = 0.55f, .release = 0.08f},
                 .volume = 0.3f,
                 .cutoffHz = 4200,
                 .vibratoSemitones = 0.15f,
                 .detuneCents = 6};
    song.bass = {.wave = Wave::Triangle,
                 .envelope = {.attack = 0.004f, .decay = 0.15f, .sustain = 0.6f, .release = 0.05f},
                 .volume = 0.45f,
                 .cutoffHz = 1800};
    song.arp = {.wave = Wave::Square,
                .envelope = {.attack = 0.003f, .decay = 0.06f, .sustain = 0.2f, .release = 0.05f},
                .volume = 0.08f,
                .cutoffHz = 2500};
    song.drums = {.kick = "x.......x.x.....", .snare = "....x.......x...", .hat = "x.x.x.x.x.x.x.x."};
    // The hat stops after the open hit at step 12, leaving the last three steps to the snare fill.
    song.lastBarDrums = {.kick = "x.......x.......", .snare = "....x.....x.xgxx", .hat = "x.x.x.x.x.x.o..."};
    song.leadEcho = 0.3f;
    return song;
}

Song BreezySong() {
    Song song;
    // A sixteenth is 0.1 s here, or 4410 samples.
    song.bpm = 150;
    song.chords = {"G", "Em", "C", "D", "G", "Em", "C", "D", "Em", "C", "G", "D"};
    song.melody =
        "G5:2 D5:2 B4:2 D5:2 G5:3 A5:1 B5:4 | B5:2 G5:2 E5:2 G5:2 B5:4 A5:2 G5:2 |"
        "E5:2 G5:2 C6:4 B5:2 A5:2 G5:4 | F#5:3 E5:1 D5:4 A4:4 -:4 |"
        "G5:2 D5:2 B4:2 D5:2 G5:3 A5:1 B5:4 | B5:2 D6:2 B5:2 G5:2 E5:4 G5:4 |"
        "C6:2 B5:2 A5:2 G5:2 E5:2 G5:2 A5:4 | F#5:4 A5:4 D6:8 |"
        "E6:4 D6:2 B5:2 G5:4 B5:4 | C6:4 B5:2 A5:2 E5:4 G5:4 |"
        "B5:2 A5:2 G5:2 D5:2 G5:2 B5:2 D6:4 | C6:2 B5:2 A5:2 F#5:2 A5:4 D5:4";
    song.bassBar = "R:4 F:2 R:2 O:4 F:4";
    song.arpBar = "-:2 T:2 -:2 F:2 -:2 T:2 -:2 O:2";
    song.bassRoot = 36;
    // Starting at 62 keeps D at the bottom: D lands on 62, Em on 64, G on 67 and C on 72.
    song.arpRoot = 62;
    // The FM depth falls from 2.2 to about 1.1 after 0.1 s, so the strike is bright and the ring
    // mellow. The 0.2 s release spans two sixteenths, letting neighbouring notes overlap.
    song.lead = {.wave = Wave::Bell,
                 .envelope = {.attack = 0.002f, .decay = 0.35f, .sustain = 0.25f, .release = 0.2f},
                 .volume = 0.3f,
                 .cutoffHz = 6000,
                 .bellIndex = 2.2f,
                 .bellFade = 7};
    song.bass = {.wave = Wave::Sine,
                 .envelope = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.5f, .release = 0.06f},
                 .volume = 0.55f,
                 .cutoffHz = 1200};
    song.arp = {.wave = Wave::Triangle,
                .envelope = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.3f, .release = 0.08f},
                .volume = 0.1f,
                .cutoffHz = 3000};
    song.drums = {.kick = "x.....x...x.....", .snare = "....x.......x...", .hat = "..o...o...o...o."};
    song.lastBarDrums = {.kick = "x.....x...x.....", .snare = "....x.......xggx", .hat = "..o...o...o....."};
    song.leadEcho = 0.35f;
    return song;
}

}  // namespace synth
