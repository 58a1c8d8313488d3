#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "player/PlayState.h"

// Turns one finger on the game into the tap (the frame it goes down), the holds (every physics
// step while it stays down) and the release (the frame it lifts) that drive the character and the
// main page. A second finger, a finger over the UI or a developer panel, and the end of play
// silence it; a cancelled touch sends no release.
class InputChecker : public eq::Component {
public:
    // The play state it obeys: the player controller's unless a test puts in another.
    std::function<PlayerState()> playState = &PlayState::Current;

    bool hasInput() const { return _hasInput; }

    void Update() override;
    void FixedUpdate() override;

private:
    bool Listening() const { return playState() != PlayerState::AfterPlaying; }

    bool _hasInput = false;  // a touch began over the game and has not ended
};
