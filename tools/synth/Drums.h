#pragma once
#include "Track.h"

namespace synth {

// Soft, short drum hits. Each hit seeds its own noise from where it starts, so the same pattern
// always gives the same samples whatever order it is written in.
void Kick(Track& track, double start, float volume);
void Snare(Track& track, double start, float volume);
void Hat(Track& track, double start, float volume, bool open);
// A filtered noise swell or fall, for whooshes and cymbal washes.
void NoiseSweep(Track& track, double start, double length, float fromHz, float toHz, float volume);

}  // namespace synth
