#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Track.h"

namespace synth {

// One bar of drums, a character per sixteenth: 'x' a hit, 'g' a ghost hit, 'o' an open hat, '.' none.
struct DrumBar {
    std::string_view kick;
    std::string_view snare;
    std::string_view hat;
};

// A looping tune in 4/4: a lead melody over a bass line and an arpeggio that follow the chords.
struct Song {
    float bpm = 120;
    std::vector<std::string_view> chords;  // one per bar; the song is as many bars long
    std::string_view melody;               // the whole song, absolute pitches
    std::string_view bassBar;              // one bar of chord degrees, repeated
    std::string_view arpBar;               // one bar of chord degrees, repeated
    int bassRoot = 36;                     // chord roots are placed from this note up
    int arpRoot = 60;
    Voice lead, bass, arp;
    DrumBar drums;
    DrumBar lastBarDrums;  // a fill that leads back into the top of the loop
    float leadEcho = 0.3f;
};

struct Rendered {
    std::vector<float> samples;
    std::string error;  // empty on success
};

// Exactly as long as its bars, so the clip loops seamlessly.
Rendered RenderSong(const Song& song);

}  // namespace synth
