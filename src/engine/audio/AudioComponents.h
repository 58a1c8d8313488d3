#pragma once

namespace eq {

// Makes "AudioSource" known to templates and scene files. The program calls it once at start-up;
// calling it again is harmless.
void RegisterAudioComponents();

}  // namespace eq
