#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Music.h"

namespace synth {

// One file the synthesiser writes: its path under the sounds folder and how to make it.
struct Clip {
    std::string path;  // e.g. "Alt/Coin.wav"
    std::function<Rendered()> render;
};

// Every clip of every sound set. Each set has the same names: the first set at the top of the
// sounds folder, the second under Alt/.
std::vector<Clip> AllClips();

}  // namespace synth
