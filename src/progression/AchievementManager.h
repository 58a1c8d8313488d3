#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "design/StoreSettings.h"
#include "design/UISettings.h"
#include "helpers/SingletonBehaviour.h"
#include "progression/AchievementBase.h"
#include "progression/CompleteLevelSecondaryAchievement.h"

// Builds the achievements from the store catalogue at its first frame, unlocks their characters
// and poles as they complete, keeps the markers of the main page's store buttons, decides when
// the main page shows the pole popup, and measures the way to the next pole. The game manager
// adds it at start-up; everything else reaches it through Instance(). Only the progress and the
// unlocks are saved; the flags start afresh at every start.
class AchievementManager : public SingletonBehaviour<AchievementManager> {
public:
    // In catalogue order.
    std::vector<std::unique_ptr<AchievementBase>> achievements;
    std::vector<std::unique_ptr<CompleteLevelSecondaryAchievement>> poleAchievement;

    // A character achievement completed since the character store's achievement tab was opened.
    bool HasUnlockedAch = false;
    // A pole was unlocked and its popup not closed yet.
    bool HasPoleUnlockedAch = false;
    // A pole was unlocked since the pole store button was pressed.
    bool ShowPoleStorePlus = false;
    // The next pole still locked, as of the last GetPoleProgress.
    std::optional<SecondaryAchivementDesign> nextUnlockedAch;
    // The pole unlocked last, until its popup closes.
    std::optional<SecondaryAchivementDesign> preUnlockedAch;
    // The last result of GetPoleProgress.
    float PoleProgress = 0;

    // The progress of the character achievement of that name; 0 for a name that is none.
    int GetProgress(std::string_view _achName) const;
    // progress / targetToReach of that achievement; 0 for a name that is none.
    float GetFloatProgress(std::string_view _achName) const;
    // The saved selected character is one of the achievement characters.
    bool IsSelectedChInAch() const;
    // How far the loaded level is from the last pole unlocked to the next locked one (not clamped);
    // 0 when every pole is unlocked or the next one has no level. Also sets nextUnlockedAch.
    float GetPoleProgress();
    // Whether the main page opens the pole popup now: at most once per completed or skipped level,
    // for a fresh unlock or once the way to the next pole passes the cohort's threshold.
    bool WillShowUnlockPoleAchPopup();
    // The pole the main page's popup shows, if it opens now: the fresh unlock, else the next pole.
    // Empty when no popup is due.
    std::optional<SecondaryAchivementDesign> PolePopupToShow();

    // Builds both lists once, from these designs and switches; later calls change nothing. Start
    // builds from the loaded cohort and the game's store catalogue.
    void Build(const StoreSettings& _store, const UISettings& _ui,
               AchievementPlay _play = AchievementPlay::FromGame());

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe(bool _subscribe);
    void OnAchStoreButtonPressed();
    void OnAchCompleted(const PrimaryAchivementDesign& _design);
    void OnAchPoleCompleted(const SecondaryAchivementDesign& _design);
    void OnPolePopupClosed();
    void OnPoleAchButtonPressed();
    void OnLevelComplete();
    const AchievementBase* Find(std::string_view _achName) const;

    bool wasUnlockPoleShown = true;
    bool built_ = false;
    bool subscribed_ = false;
    AchievementPlay play_;
};
