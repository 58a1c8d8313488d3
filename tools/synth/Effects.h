#pragma once
#include <vector>

#include "Track.h"

namespace synth {

// The voices one sound set draws its effects with, so every effect of a set sounds of a piece.
struct Palette {
    Voice tone;            // jingles and melodic moves
    Voice sparkle;         // short, high accents
    Voice low;             // falls and wobbles
    int key = 72;          // the root the jingles are built on
    int sparkleShift = 0;  // octaves up for the accents, in semitones
};

std::vector<float> Win(const Palette& palette);
std::vector<float> Death(const Palette& palette);
std::vector<float> Coin(const Palette& palette);
std::vector<float> BoxOpen(const Palette& palette);
std::vector<float> Jump(const Palette& palette);
std::vector<float> Land(const Palette& palette);
std::vector<float> Click(const Palette& palette);
std::vector<float> Perfect(const Palette& palette);
std::vector<float> Fever(const Palette& palette);

}  // namespace synth
