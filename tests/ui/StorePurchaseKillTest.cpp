/*
 * Kills a child process while it buys characters, then opens the save it left behind and checks
 * that coins and characters still add up. The child reports its progress as bytes down a pipe, and
 * the parent uses them to time the kill. The parent reaps the child before it opens the file, so
 * the two never use the save at once. PlayerPrefs and SavedData are state of the whole process, so
 * each start closes and resets them first.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/SavedData.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPrice = 100;
constexpr int kCharacters = 40;
// 4037 coins: enough for all 40 characters, with 37 left over, so no purchase fails for lack of
// money.
constexpr int kStartCoins = kPrice * kCharacters + 37;

std::string Name(int i) {
    return "Char" + std::to_string(i);
}

UnlockCatalogue Catalogue() {
    UnlockCatalogue catalogue;
    for (int i = 0; i < kCharacters; ++i) catalogue.characters.push_back(Name(i));
    catalogue.poles = {"Classic", "Candy"};
    return catalogue;
}

// A purchase as the store makes one across a roulette: paid, then granted later.
class PurchaseKill : public testing::Test {
protected:
    // The process id keeps test runs going on side by side in separate folders, and clearing the
    // folder first removes what an earlier run with the same id left. The catalogue is set before
    // any fork, so the child inherits it.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("eq-purchase-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        SavedData::SetUnlockCatalogueSource(Catalogue);
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, and the catalogue is taken back so
        // that it does not leak into other tests.
        eq::PlayerPrefs::Close();
        SavedData::ResetForTests();
        SavedData::SetUnlockCatalogueSource({});
        fs::remove_all(dir);
    }

    // The next start of the game: the store opened afresh, the saved progress read anew.
    SavedData& Restart() {
        // The order matters: the old store is closed and the progress in memory dropped before the
        // file is opened, so that Instance() has to read what was saved.
        eq::PlayerPrefs::Close();
        SavedData::ResetForTests();
        EXPECT_TRUE(eq::PlayerPrefs::Open(dir / "prefs.sqlite"));
        return *SavedData::Instance();
    }
    // Every coin that is gone bought a character, and nothing is left pending.
    void ExpectNothingLost(SavedData& saved) {
        const int owned = static_cast<int>(saved.UnlockedCharacters().size());
        // Holds after any number of purchases, as a fresh save owns no characters: three of them
        // leave 3737 coins, and 3737 + 3 * 100 is 4037 again.
        EXPECT_EQ(saved.SoftCurrency() + owned * kPrice, kStartCoins) << owned << " characters owned";
        EXPECT_FALSE(saved.HasPendingCharacter());
        EXPECT_GE(saved.SoftCurrency(), 0);
    }

    fs::path dir;
};

// In a child: a fresh save with the coins, then buys, one byte down the pipe per purchase begun.
[[noreturn]] void KeepBuying(const fs::path& file, int pipeOut, bool killAfterFirstPayment) {
    eq::Log::SetEnabled(false);
    if (!eq::PlayerPrefs::Open(file)) _exit(1);
    SavedData::ResetForTests();
    SavedData& saved = *SavedData::Instance();
    saved.SetSoftCurrency(kStartCoins);
    for (int i = 0; i < kCharacters; ++i) {
        const char byte = 1;
        // Sent before the payment, so the parent knows that this purchase has begun and that the
        // ones before it are finished.
        if (write(pipeOut, &byte, 1) != 1) _exit(1);
        if (!saved.BuyCharacter(kPrice, Name(i))) _exit(1);
        // SIGKILL cannot be caught, so the process ends here with the character paid for and not
        // granted.
        if (killAfterFirstPayment) raise(SIGKILL);
        saved.GrantBoughtCharacter();
    }
    // Once everything is bought the child waits here for the parent's kill.
    pause();
    _exit(0);
}

// Gives back the child's id, or -1 if the pipe or the fork fails. The caller reads progress from
// fds[0] and closes it.
pid_t StartBuyer(const fs::path& file, bool killAfterFirstPayment, int fds[2]) {
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        KeepBuying(file, fds[1], killAfterFirstPayment);
    }
    // While the parent held a write end, its read would never see the end of the pipe if the child
    // died early, and it would hang.
    close(fds[1]);
    return child;
}

TEST_F(PurchaseKill, AKillBetweenThePaymentAndTheGrantGrantsTheCharacterAtTheNextStart) {
    int fds[2];
    const pid_t child = StartBuyer(dir / "prefs.sqlite", true, fds);
    ASSERT_GT(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    // An exit with code 1 means the child failed in its setup or purchase; only its own SIGKILL
    // shows that it got past the payment.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SavedData& saved = Restart();
    EXPECT_EQ(saved.SoftCurrency(), kStartCoins - kPrice);
    EXPECT_TRUE(saved.IsCharacterUnlocked(Name(0)));
    ExpectNothingLost(saved);
}

// EQ_PREFS_KILLS raises the count for long runs, as for the store's own kill test.
TEST_F(PurchaseKill, KillsAtRandomMomentsOfBuyingNeverLoseCoins) {
    const char* text = std::getenv("EQ_PREFS_KILLS");
    // Text that is not a positive number falls back to four rounds.
    const int kills = text && std::atoi(text) > 0 ? std::atoi(text) : 4;
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The round before left the store open on the file about to be deleted.
        eq::PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        int fds[2];
        const pid_t child = StartBuyer(dir / "prefs.sqlite", false, fds);
        ASSERT_GT(child, 0);
        // At most 20 of the 40, so there are purchases still to make around the time of the kill.
        const int purchases = std::uniform_int_distribution<int>(1, kCharacters / 2)(random);
        int begun = 0;
        char byte;
        while (begun < purchases && read(fds[0], &byte, 1) == 1) ++begun;
        // The short random wait spreads the kills over different points within a purchase.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);

        SavedData& saved = Restart();
        ExpectNothingLost(saved);
        // The last byte read announces a purchase that may not have been paid yet. After seven
        // bytes, at least six characters must be owned.
        EXPECT_GE(static_cast<int>(saved.UnlockedCharacters().size()), purchases - 1);
    }
}

// What the stores save the moment it happens is there after a kill: the selected character, a
// pole won and chosen, and the coins of the last purchase.
TEST_F(PurchaseKill, SelectionsAndUnlocksSavedBeforeAKillAreThereAtTheNextStart) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        eq::Log::SetEnabled(false);
        if (!eq::PlayerPrefs::Open(dir / "prefs.sqlite")) _exit(1);
        SavedData::ResetForTests();
        SavedData& saved = *SavedData::Instance();
        saved.SetSoftCurrency(kPrice + 5);
        if (!saved.BuyCharacter(kPrice, Name(3))) _exit(1);
        saved.GrantBoughtCharacter();
        saved.SetSelectedCharacter(Name(3));
        saved.UnlockPole("Candy");
        saved.SetSelectedPole("Candy");
        // Here the byte comes after all the saves, so once the parent has read it, everything
        // checked below had been asked for before the kill.
        const char byte = 1;
        if (write(fds[1], &byte, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    close(fds[1]);
    char byte;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SavedData& saved = Restart();
    EXPECT_EQ(saved.SoftCurrency(), 5);
    EXPECT_TRUE(saved.IsCharacterUnlocked(Name(3)));
    EXPECT_EQ(saved.SelectedCharacter(), Name(3));
    EXPECT_TRUE(saved.IsPoleUnlocked("Candy"));
    EXPECT_EQ(saved.SelectedPole(), "Candy");
    EXPECT_FALSE(saved.HasPendingCharacter());
}

}  // namespace
