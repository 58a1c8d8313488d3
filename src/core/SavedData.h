#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The names the store can unlock, in catalogue order: coin characters, then achievement characters
// (a name in both is listed twice); poles apart.
struct UnlockCatalogue {
    std::vector<std::string> characters;
    std::vector<std::string> poles;
};

// The player's persistent progress. Every field mirrors one key of the preference store: read once
// when the instance is made, written at once by every setter; nothing is batched.
class SavedData {
public:
    // Made on first use, from the store and the unlock catalogue (whose source must be set by then).
    static SavedData* Instance();
    // Where the unlock catalogue comes from: the store's design data, which lives above saved
    // progress and is handed down at start-up. Without a source nothing is listed as unlocked.
    static void SetUnlockCatalogueSource(std::function<UnlockCatalogue()> _source);
    // Reads every value from the store again, storing the defaults of missing keys: after the store
    // was emptied (the debug panel's reset), the progress of a new player. The run's debug switches stay.
    void Reload();
    // Tests only: drops the instance, so the next Instance() reads the store anew.
    static void ResetForTests();

    const std::string& CohortName() const { return cohortName; }
    void SetCohortName(const std::string& value);
    int CurrentLevelIndex() const { return currentLevelIndex; }
    void SetCurrentLevelIndex(int value);
    int BestScore() const { return bestScore; }
    void SetBestScore(int value);
    int CurrentScore() const { return currentScore; }
    void SetCurrentScore(int value);
    int SoftCurrency() const { return softCurrency; }
    void SetSoftCurrency(int value);
    // Below 0 while offline earnings are not enabled.
    int IdleCoinsLevel() const { return idleCoinsLevel; }
    void SetIdleCoinsLevel(int value);
    int PowerPoleLevel() const { return powerPoleLevel; }
    void SetPowerPoleLevel(int value);
    bool IsVibrationOn() const { return isVibrationOn; }
    void SetIsVibrationOn(bool value);
    bool IsSoundOn() const { return isSoundOn; }
    void SetIsSoundOn(bool value);
    bool ForceDebugCohort() const { return forceDebugCohort; }
    void SetForceDebugCohort(bool value);
    const std::string& SelectedCharacter() const { return selectedCharacter; }
    void SetSelectedCharacter(const std::string& value);
    const std::string& SelectedPole() const { return selectedPole; }
    void SetSelectedPole(const std::string& value);

    // The moment of the last pause in ticks (see TickClock); the current time before offline
    // earnings have started.
    std::int64_t LastPause() const;
    void SetLastPause(std::int64_t ticks);
    // The key "LastPause" exists: offline earnings have started.
    bool DidOfflineStarted() const;
    // Whole hours since the last pause, truncated toward zero; 0 before offline earnings started.
    int PassedHours() const;

    // Spends coins if there are enough: writes the new amount and announces onSoftCurrencyChanged.
    bool Buy(int _coins);
    // Buy for a character granted later (after the store's roulette): the payment and the character
    // are one purchase under the key "PendingCharacterBuy" until GrantBoughtCharacter, so a process
    // killed in between is granted the character at the next start and never loses the coins. False,
    // with nothing changed, without enough coins, for a negative price or while a purchase is pending.
    bool BuyCharacter(int _coins, const std::string& _chName);
    // Unlocks the character of the pending purchase and closes it; its name, or empty when none.
    std::string GrantBoughtCharacter();
    bool HasPendingCharacter() const;
    bool HasCoins(int _coins) const { return softCurrency >= _coins; }

    // Unlock marks are keys named after the character or pole; any value counts.
    void UnlockCharacter(const std::string& _chName);
    bool IsCharacterUnlocked(std::string_view _chName) const;
    void UnlockPole(const std::string& _poleName);
    bool IsPoleUnlocked(std::string_view _poleName) const;
    const std::vector<std::string>& UnlockedCharacters() const { return unlockedCharacters; }
    const std::vector<std::string>& UnlockPoles() const { return unlockPoles; }

    // Read a key, first storing the default when it is missing. A boolean is the text "True" or
    // "False" in any letter case; any other text reads as the default and is left as it is, so an
    // outside edit is never overwritten. A value of the other kind (text for a number, a number for
    // a text) also reads as the default and is left as it is.
    static std::string GetSafeString(std::string_view _key, std::string_view _defaultValue);
    static int GetSafeInt(std::string_view _key, int _defaultValue);
    static bool GetSafeBool(std::string_view _key, bool _defaultValue);

    // Switches of the debug panel; they last for the run only.
    bool debugHideCharacter = false;
    bool debugTrackFinger = false;
    bool enableFakeAds = false;
    std::string debugCameraHexColor;

private:
    friend struct std::default_delete<SavedData>;
    explicit SavedData(const UnlockCatalogue& catalogue);
    ~SavedData() = default;
    SavedData(const SavedData&) = delete;
    SavedData& operator=(const SavedData&) = delete;

    void Load(const UnlockCatalogue& catalogue);
    void BuildUnlockLists(const UnlockCatalogue& catalogue);
    // A purchase a killed process left open: granted when its coins were paid, dropped when not.
    void FinishInterruptedPurchase();

    std::string cohortName;
    int currentLevelIndex = 0;
    int bestScore = 0;
    int currentScore = 0;
    int softCurrency = 0;
    int idleCoinsLevel = -1;
    bool isVibrationOn = false;
    bool isSoundOn = true;
    bool forceDebugCohort = false;
    std::string selectedCharacter;
    std::vector<std::string> unlockedCharacters;
    std::string selectedPole;
    std::vector<std::string> unlockPoles;
    std::int64_t lastPause = 0;
    int powerPoleLevel = -1;
};
