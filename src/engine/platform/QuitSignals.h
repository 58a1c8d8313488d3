#pragma once
#include <chrono>

namespace eq {

// Makes SIGTERM and SIGINT end the game promptly whatever it is doing. Call it before any thread
// starts: it blocks both signals in the calling thread (every thread started after inherits that) and
// waits for them on a thread of its own. The first asks the game to quit (Application::Quit), so a
// running game ends after its frame and closes its saves as on any quit; if the process is still there
// `grace` later (in a long load, a stuck frame) or a second signal comes, it ends at once with status
// 128 + the signal. Saves survive that too: every set is committed when it is made.
void InstallQuitSignals(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

// The signal that asked the game to quit, or 0.
int QuitSignal();

}  // namespace eq
