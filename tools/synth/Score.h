#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// A line of music written as text, one token per note: "E5:2 G5:2 C6:4 | -:4 ...". A token is a
// pitch and a length in sixteenths. The pitch is a note name with octave ("C#5", "Bb4"), "-" for a
// rest, or a degree of the bar's chord: R root, T third, F fifth, O octave. "|" is a bar line and
// must fall on a whole bar.
struct ScoreNote {
    int startSixteenth = 0;
    int sixteenths = 1;
    std::optional<int> midi;     // an absolute note
    std::optional<char> degree;  // a chord degree, placed by the player of the line
};

struct ScoreResult {
    std::vector<ScoreNote> notes;  // rests are left out
    int totalSixteenths = 0;
    std::string error;  // empty when the line parsed
};

ScoreResult ParseScore(std::string_view text);

// A chord name ("C", "Am", "F#m", "Bb") as a root pitch class 0-11 and whether it is minor.
struct Chord {
    int rootClass = 0;
    bool minor = false;
};
std::optional<Chord> ParseChord(std::string_view name);

// Semitones above the chord root for a degree letter R, T, F or O.
std::optional<int> DegreeOffset(const Chord& chord, char degree);

}  // namespace synth
