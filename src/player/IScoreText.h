#pragma once
#include <string>

// A floating score text the player controller spawns at the character; the UI effects above the
// player implement it, so the controller needs no header of theirs.
class IScoreText {
public:
    // Shows the text, plays once and then destroys its object.
    virtual void Init(const std::string& _text) = 0;

protected:
    ~IScoreText() = default;
};
