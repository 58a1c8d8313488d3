#pragma once
#include <functional>
#include <utility>

class ScoringSystem;

// The player's side as the level objects see it: the play state and the run's scoring, which the
// player controller above them owns and binds here while it lives.
class PlayerSide {
public:
    static void Bind(std::function<bool()> _isPlaying, ScoringSystem* _scoring) {
        isPlaying_ = std::move(_isPlaying);
        scoring_ = _scoring;
    }
    static void Unbind() { Bind(nullptr, nullptr); }

    // False while nothing is bound.
    static bool IsPlaying() { return isPlaying_ && isPlaying_(); }
    // Null while nothing is bound.
    static ScoringSystem* Scoring() { return scoring_; }

private:
    static inline std::function<bool()> isPlaying_;
    static inline ScoringSystem* scoring_ = nullptr;
};
