#pragma once

enum class PlayerState { WaitingToStart = 0, Playing = 1, AfterPlaying = 2 };

// The play state every play-time component consults, held by the player controller.
class PlayState {
public:
    // WaitingToStart while there is no player controller.
    static PlayerState Current();
    static bool IsPlaying() { return Current() == PlayerState::Playing; }
};
