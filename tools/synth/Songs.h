#pragma once
#include "Music.h"

namespace synth {

// The first set's loop: a bright chiptune in C, 140 BPM.
Song BouncySong();
// The second set's loop: a soft bell tune in G, 150 BPM.
Song BreezySong();

}  // namespace synth
