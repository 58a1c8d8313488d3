#pragma once

// The score and the coins of the current run, moved into the saved progress at the end of a level.
// The player controller owns one for the whole game and forwards the level, score and coin events.
class ScoringSystem {
public:
    // With the carried-over finish, a running total over won levels until a death.
    int currentScore = 0;
    // Collected in this level and not yet banked.
    int currentCoins = 0;
    // Scales the score at the finish; 1 at each load.
    float finishMultiplier = 1;
    // The win page's rewarded multiplier was taken.
    bool multiplyByRv = false;

    // The larger of the run's score and the saved best.
    int HighestScore() const;
    int score() const { return currentScore; }
    int coins() const { return currentCoins; }

    // The points a raw score gives on this level: times the level's display number, capped by the
    // cohort's maximum multiplier.
    static int GetCorrectScoring(int _score);
    void OnPlayerScore(int _scoreToGive);
    void OnPlayerHitCoin();
    void AddCoins(int _coins);
    // Straight into the saved balance, at once.
    static void AddToSoftCurrency(int _coins);
    // The best score only ever moves up, and only by a death.
    void CheckForBest();

    void OnLevelLoad();
    void OnLevelWin();
    void OnLevelDie();
};
