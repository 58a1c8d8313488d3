#pragma once
#include <string>

// The player's score over a level. For now it counts the score and the coins of the running level;
// the multiplier, the best score and banking at the end of a level come with the scoring work.
class ScoringSystem {
public:
    int score() const { return score_; }
    int coins() const { return coins_; }

    void OnLevelLoad();
    void OnLevelDie() {}
    void OnLevelWin() {}
    void OnPlayerScore(int _scoreToGive) { score_ += _scoreToGive; }
    void OnPlayerHitCoin() { ++coins_; }
    // The score a gate gives, as the floating text shows it.
    std::string GetCorrectScoring(int _scoreToGive) const { return std::to_string(_scoreToGive); }

private:
    int score_ = 0;
    int coins_ = 0;
};
