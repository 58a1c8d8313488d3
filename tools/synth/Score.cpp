/*
 * Turns text into timed notes and chord names into roots. ParseScore walks the text token by
 * token, keeping a running count of sixteenths that gives each note its start. Small helpers take
 * pieces off the front of a string view or demand that all of it be used, and report failure as an
 * empty optional. Degrees stay as letters here, because their pitch depends on a chord that only
 * the player of the line knows; DegreeOffset resolves them then.
 */
#include "Score.h"

#include <charconv>

namespace synth {
namespace {

// Capitals only, which leaves a lower-case 'b' free to mean a flat.
std::optional<int> PitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return std::nullopt;
    }
}

// Reads a letter and an optional sharp or flat from the front of text.
std::optional<int> TakeNoteClass(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    std::optional<int> pitch = PitchClass(text.front());
    if (!pitch) return std::nullopt;
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '#' || text.front() == 'b')) {
        *pitch += text.front() == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // Wraps both ways round the octave: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return (*pitch + 12) % 12;
}

// The whole text must be a number, so "4x", an empty string and a value too large for int all give
// nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The length test separates the fifth from the note F: "F:4" is a degree, "F5:4" a pitch.
bool IsDegree(std::string_view pitch) {
    return pitch.size() == 1 && (pitch[0] == 'R' || pitch[0] == 'T' || pitch[0] == 'F' || pitch[0] == 'O');
}

}  // namespace

ScoreResult ParseScore(std::string_view text) {
    ScoreResult result;
    // The token is copied into the message and earlier notes are dropped, so a failed parse never
    // yields part of a line.
    auto fail = [&result](std::string_view token, std::string_view why) {
        result.error.assign(1, '"').append(token).append("\": ").append(why);
        result.notes.clear();
        return result;
    };
    while (!text.empty()) {
        const std::size_t begin = text.find_first_not_of(" \n\t");
        if (begin == std::string_view::npos) break;
        text.remove_prefix(begin);
        // A bar line is a token of its own even when written against a note.
        const std::string_view token =
            text.front() == '|' ? text.substr(0, 1) : text.substr(0, text.find_first_of(" \n\t|"));
        text.remove_prefix(token.size());

        // Checks only the bar lines that are written. Leaving one out is no error, so callers
        // compare totalSixteenths with the length they need.
        if (token == "|") {
            if (result.totalSixteenths % 16 != 0) return fail(token, "bar line inside a bar");
            continue;
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) return fail(token, "expected pitch:length");
        const std::optional<int> length = ParseInt(token.substr(colon + 1));
        if (!length || *length <= 0) return fail(token, "length must be a positive number of sixteenths");

        ScoreNote note{.startSixteenth = result.totalSixteenths, .sixteenths = *length};
        // Advances before the rest check, so a rest takes up time without producing a note.
        result.totalSixteenths += *length;
        std::string_view pitch = token.substr(0, colon);
        if (pitch == "-") continue;
        if (IsDegree(pitch)) {
            note.degree = pitch[0];
        } else {
            // Must come before the octave is read, as it strips the letter and accidental and
            // leaves only the digits.
            const std::optional<int> noteClass = TakeNoteClass(pitch);
            const std::optional<int> octave = ParseInt(pitch);
            if (!noteClass || !octave || *octave < 0 || *octave > 8) return fail(token, "unknown pitch");
            // C4 is 12 * 5 + 0 = 60 and E5 is 12 * 6 + 4 = 76.
            note.midi = 12 * (*octave + 1) + *noteClass;
        }
        result.notes.push_back(note);
    }
    return result;
}

std::optional<Chord> ParseChord(std::string_view name) {
    const std::optional<int> root = TakeNoteClass(name);
    if (!root) return std::nullopt;
    // Whatever follows the root must be nothing or exactly "m"; a name such as "C7" is refused.
    if (name.empty()) return Chord{*root, false};
    if (name == "m") return Chord{*root, true};
    return std::nullopt;
}

std::optional<int> DegreeOffset(const Chord& chord, char degree) {
    switch (degree) {
        case 'R':
            return 0;
        case 'T':
            return chord.minor ? 3 : 4;
        case 'F':
            return 7;
        case 'O':
            return 12;
        default:
            return std::nullopt;
    }
}

}  // namespace synth
