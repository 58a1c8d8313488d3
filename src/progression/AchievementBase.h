#pragma once
#include <functional>
#include <memory>
#include <string>

#include "design/StoreSettings.h"

// What the achievements read of the running game at the moment of an event. The game's own reads
// the loaded level and the run's scoring; tests hand in values of their own.
struct AchievementPlay {
    // The loaded level, zero-based (its display number is one more).
    std::function<int()> levelIndex;
    // ScoringSystem.currentCoins of the run.
    std::function<int()> runCoins;
    // The win page's rewarded multiplier was taken.
    std::function<bool()> multiplyByRv;
    // The cohort's rewarded collect multiplier.
    std::function<int()> rvCollectMultiplier;
    // The cohort's pole progress from which the main page previews the next pole.
    std::function<float()> poleProgressToShowPopup;

    static AchievementPlay FromGame();
    int LevelIndex() const { return levelIndex ? levelIndex() : 0; }
    int DisplayIndex() const { return LevelIndex() + 1; }
};

// A character won by counting an event of play up to a target. Progress lives under "Ach_" + the
// character's name and is written at every change; the achievement is done once its character is
// unlocked, however that happened.
class AchievementBase {
public:
    AchievementBase(const PrimaryAchivementDesign& _design, AchievementPlay _play);
    virtual ~AchievementBase() = default;
    AchievementBase(const AchievementBase&) = delete;
    AchievementBase& operator=(const AchievementBase&) = delete;

    PrimaryAchivementDesign achDesignRef;
    int progress = 0;

    // A kind subscribes its handler unless already completed; leaving is always safe.
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}

    bool IsCompleted() const;
    const std::string& AchName() const { return achDesignRef.characterInfo.characterName; }
    int Progress() const { return progress; }
    // Also stores it.
    void SetProgress(int _progress);
    float FloatProgress() const;

    static std::string ProgressKey(const std::string& _achName) { return "Ach_" + _achName; }

protected:
    // The steps every handler shares: nothing once completed; store the new progress; announce
    // the completion when it reaches the target.
    void Count(int _newProgress);
    // For the kinds that start at 1: store it when no progress was saved yet.
    void StartAtOneIfNew();

    AchievementPlay play_;

private:
    bool hadSavedProgress_ = false;
};

// Progress is the display number of the loaded level.
class CompleteLevelAchievement : public AchievementBase {
public:
    CompleteLevelAchievement(const PrimaryAchivementDesign& _design, AchievementPlay _play);
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnLevelLoaded();
};

// One per death.
class DieTimesAchievement : public AchievementBase {
public:
    using AchievementBase::AchievementBase;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnLevelDie();
};

// One per common character bought.
class UnlockSkinAchievement : public AchievementBase {
public:
    UnlockSkinAchievement(const PrimaryAchivementDesign& _design, AchievementPlay _play);
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnCharacterUnlock(CoinPrimaryType _type);
};

// One per win, and one more per rewarded collect, whose coins (multiplied when the rewarded
// multiplier was taken) reach overCoins.
class OverCoinsLevelCompleteAchievement : public AchievementBase {
public:
    using AchievementBase::AchievementBase;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnLevelWin();
};

// One per level skipped by a rewarded video.
class SkipLevelAchievement : public AchievementBase {
public:
    using AchievementBase::AchievementBase;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnSkipLevel();
};

// The kind its achType names; an unknown type gives an inert base achievement.
std::unique_ptr<AchievementBase> MakeAchievement(const PrimaryAchivementDesign& _design,
                                                 AchievementPlay _play);
