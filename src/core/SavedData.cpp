/*
 * Keeps the player's progress, choices and coins in memory and writes each change through to
 * PlayerPrefs at once. Instance creates the object on first use; Load then reads the stored
 * values, settles a character purchase that was cut off, and builds the unlock lists, in that
 * order. An unlock is nothing but the presence of a key named after the character or pole. The
 * catalogue source supplies the names to look for, so it has to be set before the first Instance
 * call, or the lists stay empty until a Reload.
 */
#include "core/SavedData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

#include "core/ActionsController.h"
#include "core/TickClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using eq::PlayerPrefs;

namespace {

constexpr std::string_view kLastPauseKey = "LastPause";
// "due <coins before> <price> <name>" just before the payment, "paid <name>" once it is written.
constexpr std::string_view kPendingBuyKey = "PendingCharacterBuy";

std::unique_ptr<SavedData>& Slot() {
    static std::unique_ptr<SavedData> instance;
    return instance;
}

std::function<UnlockCatalogue()>& CatalogueSource() {
    static std::function<UnlockCatalogue()> source;
    return source;
}

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

// The four-iterator std::equal compares lengths too, so "Tru" is no match. The casts matter
// because std::tolower is undefined for negative char values.
std::optional<bool> ParseBool(std::string_view text) {
    const auto equalsIgnoringCase = [text](std::string_view word) {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    if (equalsIgnoringCase("True")) return true;
    if (equalsIgnoringCase("False")) return false;
    return std::nullopt;
}

// The whole text has to be the number: "12x" stops before the x and is refused, as are empty text,
// a leading space or plus sign, and values beyond 64 bits.
std::optional<std::int64_t> ParseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return ticks;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The slot is filled only after the source has returned, so a source that calls Instance itself
// would recurse without end.
SavedData* SavedData::Instance() {
    std::unique_ptr<SavedData>& instance = Slot();
    if (!instance) {
        const std::function<UnlockCatalogue()>& source = CatalogueSource();
        instance.reset(new SavedData(source ? source() : UnlockCatalogue{}));
    }
    return instance.get();
}

// Takes effect at the next creation or Reload; lists already built do not change.
void SavedData::SetUnlockCatalogueSource(std::function<UnlockCatalogue()> _source) {
    CatalogueSource() = std::move(_source);
}

// Stored values and the catalogue source survive; pointers from earlier Instance calls dangle.
void SavedData::ResetForTests() {
    Slot().reset();
}

SavedData::SavedData(const UnlockCatalogue& catalogue) {
    Load(catalogue);
}

// Reads into the existing object, so pointers to it stay valid.
void SavedData::Reload() {
    const std::function<UnlockCatalogue()>& source = CatalogueSource();
    Load(source ? source() : UnlockCatalogue{});
}

void SavedData::Load(const UnlockCatalogue& catalogue) {
    cohortName = GetSafeString("Quenfold_Cohort", "");
    selectedCharacter = GetSafeString("SelectedCharacter", "");
    selectedPole = GetSafeString("SelectedPole", "");
    currentLevelIndex = GetSafeInt("CurrentLevelIndex", 0);
    bestScore = GetSafeInt("BestScore", 0);
    currentScore = GetSafeInt("CurrentScore", 0);
    softCurrency = GetSafeInt("SoftCurrency", 0);
    idleCoinsLevel = GetSafeInt("IdleCoinsLevel", -1);
    powerPoleLevel = GetSafeInt("PowerPoleLevel", -1);
    isVibrationOn = GetSafeBool("IsVibrationOn", false);
    isSoundOn = GetSafeBool("IsSoundOn", true);
    forceDebugCohort = GetSafeBool("ForceDebugCohort", false);
    // Compares against softCurrency, so it comes after that is read, and it may write an unlock
    // key, so it comes before the lists are built.
    FinishInterruptedPurchase();
    lastPause = 0;
    if (PlayerPrefs::HasKey(kLastPauseKey)) {
        const std::string text = PlayerPrefs::GetString(kLastPauseKey);
        if (const std::optional<std::int64_t> ticks = ParseTicks(text)) {
            lastPause = *ticks;
        } else {
            // Kept in the store as it is; only this run measures from now.
            eq::Log::Warning("SavedData: LastPause holds \"" + text +
                             "\", not a tick count; using the current time");
            lastPause = TickClock::Now();
        }
    }
    BuildUnlockLists(catalogue);
}

// Lists follow the catalogue's order, and a stored unlock whose name is not in the catalogue is
// left out. Characters, poles and settings share one key space: a character named like a setting
// or an unlocked pole would count as unlocked.
void SavedData::BuildUnlockLists(const UnlockCatalogue& catalogue) {
    unlockedCharacters.clear();
    unlockPoles.clear();
    for (const std::string& character : catalogue.characters)
        if (PlayerPrefs::HasKey(character)) unlockedCharacters.push_back(character);
    for (const std::string& pole : catalogue.poles)
        if (PlayerPrefs::HasKey(pole)) unlockPoles.push_back(pole);
}

void SavedData::SetCohortName(const std::string& value) {
    cohortName = value;
    PlayerPrefs::SetString("Quenfold_Cohort", value);
}
void SavedData::SetCurrentLevelIndex(int value) {
    currentLevelIndex = value;
    PlayerPrefs::SetInt("CurrentLevelIndex", value);
}
void SavedData::SetBestScore(int value) {
    bestScore = value;
    PlayerPrefs::SetInt("BestScore", value);
}
void SavedData::SetCurrentScore(int value) {
    currentScore = value;
    PlayerPrefs::SetInt("CurrentScore", value);
}
void SavedData::SetSoftCurrency(int value) {
    softCurrency = value;
    PlayerPrefs::SetInt("SoftCurrency", value);
}
void SavedData::SetIdleCoinsLevel(int value) {
    idleCoinsLevel = value;
    PlayerPrefs::SetInt("IdleCoinsLevel", value);
}
void SavedData::SetPowerPoleLevel(int value) {
    powerPoleLevel = value;
    PlayerPrefs::SetInt("PowerPoleLevel", value);
}
void SavedData::SetIsVibrationOn(bool value) {
    isVibrationOn = value;
    PlayerPrefs::SetString("IsVibrationOn", BoolText(value));
}
void SavedData::SetIsSoundOn(bool value) {
    isSoundOn = value;
    PlayerPrefs::SetString("IsSoundOn", BoolText(value));
}
void SavedData::SetForceDebugCohort(bool value) {
    forceDebugCohort = value;
    PlayerPrefs::SetString("ForceDebugCohort", BoolText(value));
}
void SavedData::SetSelectedCharacter(const std::string& value) {
    selectedCharacter = value;
    PlayerPrefs::SetString("SelectedCharacter", value);
}
void SavedData::SetSelectedPole(const std::string& value) {
    selectedPole = value;
    PlayerPrefs::SetString("SelectedPole", value);
}

// Without a stored pause this is the current time, so a caller that subtracts it from now gets
// about zero.
std::int64_t SavedData::LastPause() const {
    return DidOfflineStarted() ? lastPause : TickClock::Now();
}

void SavedData::SetLastPause(std::int64_t ticks) {
    lastPause = ticks;
    PlayerPrefs::SetString(kLastPauseKey, std::to_string(ticks));
}

bool SavedData::DidOfflineStarted() const {
    return PlayerPrefs::HasKey(kLastPauseKey);
}

// Division drops the remainder: 90 minutes give 1. A clock set back by two hours gives -2, so
// callers may see negative values; the clamp keeps the cast to int in range.
int SavedData::PassedHours() const {
    if (!DidOfflineStarted()) return 0;
    // Whole ticks rather than fractional hours, so exactly one hour never comes out as 0.999...
    const std::int64_t hours = (TickClock::Now() - lastPause) / TickClock::kTicksPerHour;
    return static_cast<int>(
        std::clamp<std::int64_t>(hours, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool SavedData::Buy(int _coins) {
    if (softCurrency < _coins) return false;
    SetSoftCurrency(softCurrency - _coins);
    // Sent after the balance is set, so handlers read the new amount.
    ActionsController::Instance()->gameplayEvents().SendOnSoftCurrencyChanged();
    return true;
}

// Charges for a character but does not unlock it; GrantBoughtCharacter does that later. With 500
// coins and a price of 200 for "Fox", the record reads "due 500 200 Fox", the coins drop to 300,
// and the record becomes "paid Fox". There is one record key, so a second purchase is refused
// while one is pending, and nothing is charged if the first record cannot be written.
bool SavedData::BuyCharacter(int _coins, const std::string& _chName) {
    if (_coins < 0 || softCurrency < _coins || HasPendingCharacter()) return false;
    // Every step is one committed set, so a kill between any two leaves a record that tells them apart.
    if (!PlayerPrefs::SetString(kPendingBuyKey, "due " + std::to_string(softCurrency) + " " +
                                                    std::to_string(_coins) + " " + _chName))
        return false;
    SetSoftCurrency(softCurrency - _coins);
    PlayerPrefs::SetString(kPendingBuyKey, "paid " + _chName);
    ActionsController::Instance()->gameplayEvents().SendOnSoftCurrencyChanged();
    return true;
}

bool SavedData::HasPendingCharacter() const {
    return PlayerPrefs::HasKey(kPendingBuyKey);
}

// Returns the granted name, or an empty string when there is no paid record. The unlock is written
// before the record is deleted, so a kill in between leaves a record that the next load settles
// without harm.
std::string SavedData::GrantBoughtCharacter() {
    const std::string record = PlayerPrefs::GetString(kPendingBuyKey);
    std::string name;
    if (record.starts_with("paid ")) name = record.substr(5);
    if (!name.empty()) UnlockCharacter(name);
    PlayerPrefs::DeleteKey(kPendingBuyKey);
    return name;
}

// Settles what BuyCharacter left behind. With "due 500 200 Fox" and 500 coins stored, the payment
// never happened and the record is dropped; with 300 coins it did, so the record becomes "paid
// Fox" and falls through to the grant below.
void SavedData::FinishInterruptedPurchase() {
    if (!PlayerPrefs::HasKey(kPendingBuyKey)) return;
    const std::string record = PlayerPrefs::GetString(kPendingBuyKey);
    if (record.starts_with("due ")) {
        // Killed around the payment: the coins on record say whether it was written.
        long long before = 0, price = 0;
        // sscanf does not count %n in its result, so nameAt above 0 is the proof that the scan got
        // past the price. For "due 500 200 Fox" it is 12, the index of the F, and taking the rest
        // of the text keeps names with spaces whole.
        int nameAt = 0;
        if (std::sscanf(record.c_str(), "due %lld %lld %n", &before, &price, &nameAt) >= 2 && nameAt > 0) {
            const std::string name = record.substr(static_cast<std::size_t>(nameAt));
            if (softCurrency == before) {
                eq::Log::Info("SavedData: a purchase of " + name +
                              " was cut off before its payment; dropped");
                PlayerPrefs::DeleteKey(kPendingBuyKey);
                return;
            }
            PlayerPrefs::SetString(kPendingBuyKey, "paid " + name);
        }
    }
    // Read again because the branch above may have just turned it into a paid record. A due record
    // that did not parse arrives here unchanged and ends in the warning.
    const std::string paid = PlayerPrefs::GetString(kPendingBuyKey);
    if (paid.starts_with("paid ") && paid.size() > 5) {
        const std::string name = paid.substr(5);
        // Written before the unlock lists are built, so they list it.
        if (!PlayerPrefs::HasKey(name)) PlayerPrefs::SetString(name, "1");
        eq::Log::Info("SavedData: a purchase was cut off before its character was granted; granted " + name);
    } else {
        eq::Log::Warning("SavedData: PendingCharacterBuy holds \"" + paid + "\", not a purchase; dropped");
    }
    // Deleted last: a kill before this line repeats the grant on the next load, where the key
    // already exists.
    PlayerPrefs::DeleteKey(kPendingBuyKey);
}

// The stored "1" is never read back here; having the key is what counts. A name that already has
// its key returns early, which keeps duplicates out of the list.
void SavedData::UnlockCharacter(const std::string& _chName) {
    if (PlayerPrefs::HasKey(_chName)) return;
    PlayerPrefs::SetString(_chName, "1");
    unlockedCharacters.push_back(_chName);
}

bool SavedData::IsCharacterUnlocked(std::string_view _chName) const {
    return Contains(unlockedCharacters, _chName);
}

void SavedData::UnlockPole(const std::string& _poleName) {
    if (PlayerPrefs::HasKey(_poleName)) return;
    PlayerPrefs::SetString(_poleName, "1");
    unlockPoles.push_back(_poleName);
}

bool SavedData::IsPoleUnlocked(std::string_view _poleName) const {
    return Contains(unlockPoles, _poleName);
}

// Writes the default on first read, so the key exists from then on. LastPause is therefore read
// without this helper: DidOfflineStarted relies on the key being absent until a pause is stored.
std::string SavedData::GetSafeString(std::string_view _key, std::string_view _defaultValue) {
    if (!PlayerPrefs::HasKey(_key)) PlayerPrefs::SetString(_key, _defaultValue);
    return PlayerPrefs::GetString(_key, _defaultValue);
}

int SavedData::GetSafeInt(std::string_view _key, int _defaultValue) {
    if (!PlayerPrefs::HasKey(_key)) PlayerPrefs::SetInt(_key, _defaultValue);
    return PlayerPrefs::GetInt(_key, _defaultValue);
}

// Text that is neither word yields the default but stays in the store, so the warning returns on
// each load until a setter overwrites it.
bool SavedData::GetSafeBool(std::string_view _key, bool _defaultValue) {
    if (!PlayerPrefs::HasKey(_key)) PlayerPrefs::SetString(_key, BoolText(_defaultValue));
    const std::string text = PlayerPrefs::GetString(_key, BoolText(_defaultValue));
    if (const std::optional<bool> value = ParseBool(text)) return *value;
    eq::Log::Warning("SavedData: " + std::string(_key) + " holds \"" + text +
                     "\", not True or False; using " + std::string(BoolText(_defaultValue)));
    return _defaultValue;
}
