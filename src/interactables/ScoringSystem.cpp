/*
 * Keeps the score and coins of a level in plain fields and moves them into SavedData when the
 * level is won or lost. OnLevelLoad sets the starting values, score and coin events add to them,
 * and OnLevelWin or OnLevelDie banks the coins. The cohort's finish type decides whether the score
 * continues from the saved one.
 */
#include "interactables/ScoringSystem.h"

#include <algorithm>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"

namespace {

// Without a cohort this is 0, so no points count. With a cap of 5, level 3 multiplies by 3 and
// level 12 by 5.
int LevelMultiplier() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort) return 0;
    const LevelManager* levels = LevelManager::Instance();
    const int display = levels && levels->loadedLevelInfo ? levels->loadedLevelInfo->displayIndex() : 1;
    return std::min(cohort->scoring.scoringMaxLevelMultiplier, display);
}

// The first finish carries the score from level to level; any other starts each level at 0.
bool CarriesScore() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return !cohort || cohort->finish.finishType == FinishTypes::FinishType1;
}

// The cast drops the fraction: 1.5 times 7 is 10.5 and gives 10.
int Scaled(float _multiplier, int _value) {
    return static_cast<int>(static_cast<double>(_multiplier) * _value);
}

}  // namespace

int ScoringSystem::HighestScore() const {
    return std::max(currentScore, SavedData::Instance()->BestScore());
}

int ScoringSystem::GetCorrectScoring(int _score) {
    return _score * LevelMultiplier();
}

void ScoringSystem::OnPlayerScore(int _scoreToGive) {
    currentScore += GetCorrectScoring(_scoreToGive);
}

void ScoringSystem::OnPlayerHitCoin() {
    ++currentCoins;
}

void ScoringSystem::AddCoins(int _coins) {
    currentCoins += _coins;
}

void ScoringSystem::AddToSoftCurrency(int _coins) {
    SavedData& saved = *SavedData::Instance();
    saved.SetSoftCurrency(saved.SoftCurrency() + _coins);
}

void ScoringSystem::CheckForBest() {
    SavedData& saved = *SavedData::Instance();
    if (saved.BestScore() < currentScore) saved.SetBestScore(Scaled(finishMultiplier, currentScore));
}

void ScoringSystem::OnLevelLoad() {
    finishMultiplier = 1;
    currentScore = CarriesScore() ? SavedData::Instance()->CurrentScore() : 0;
    currentCoins = 0;
    multiplyByRv = false;
}

void ScoringSystem::OnLevelWin() {
    SavedData::Instance()->SetCurrentScore(currentScore);
    // Here the score itself is paid out as coins: 40 points at a multiplier of 2 add 80.
    if (!CarriesScore()) currentCoins += Scaled(finishMultiplier, currentScore);
    AddToSoftCurrency(currentCoins);
}

void ScoringSystem::OnLevelDie() {
    CheckForBest();
    AddToSoftCurrency(currentCoins);
    // A carried score reads this value at the next load, so after a death it restarts at 0.
    SavedData::Instance()->SetCurrentScore(0);
}
