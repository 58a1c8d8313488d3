/*
 * Checks how PlayerPrefs::Open treats what it finds at a path: a damaged or foreign file is moved
 * aside and a fresh store starts, while an empty, healthy or locked one stays where it is. The
 * tests put bytes into the fixture's temporary directory, open the store, then look at its values,
 * at neighbouring files with ".damaged-" in their names and at the captured log. PlayerPrefs is
 * one store reached through static calls, so a test closes it before rewriting its file or letting
 * another connection lock it.
 */
#include <sqlite3.h>

#include <algorithm>

#include "PrefsTestSupport.h"

namespace eq {
namespace {

namespace fs = std::filesystem;
using test::Logged;
using test::ReadBytes;
using test::WriteBytes;

class PlayerPrefsRecovery : public test::PrefsTest {
protected:
    // The bytes of a real store, big enough to span many pages, closed so that no log file is left.
    std::string RealStoreBytes() {
        const fs::path source = Dir() / "source" / "prefs.db";
        EXPECT_TRUE(PlayerPrefs::Open(source));
        // 300 values of 200 bytes make 60,000 bytes of values alone, so cutting the file in half
        // loses real data.
        for (int i = 0; i < 300; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
        // The file is read after Close because commits may still sit in the "-wal" log while the
        // store is open, and the bytes of the main file would then be incomplete.
        PlayerPrefs::Close();
        EXPECT_FALSE(fs::exists(source.string() + "-wal"));
        return ReadBytes(source);
    }

    // Kept database files beside `file` (their -wal and -shm companions left out).
    static std::vector<fs::path> KeptFiles(const fs::path& file) {
        std::vector<fs::path> kept;
        // A kept "prefs.db" is recognised by the prefix "prefs.db.damaged-"; whatever follows the
        // prefix is left open.
        const std::string prefix = file.filename().string() + ".damaged-";
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            const std::string name = entry.path().filename().string();
            const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with(prefix) && !companion) kept.push_back(entry.path());
        }
        // directory_iterator gives no particular order, so sorting makes the result repeatable.
        std::sort(kept.begin(), kept.end());
        return kept;
    }
};

// Builds a healthy database through SQLite directly, so the file carries nothing that PlayerPrefs
// itself would add. The connection is closed before the bytes are read.
std::string SqliteFileBytes(const fs::path& file, const char* script) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, script, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return ReadBytes(file);
}

TEST_F(PlayerPrefsRecovery, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const std::string real = RealStoreBytes();
    std::string garbage;
    // Repeatable noise: the bytes start 0, 138, 25 and run through all 251 remainders before
    // repeating, as 251 is prime and does not divide 7919.
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 251);
    // The cases range from no database at all to a healthy one. The text shares its first 15 bytes
    // with SQLite's file header and differs at the 16th, a question mark where the header has a
    // zero byte. The last two are valid databases, which shows that being readable is not enough
    // to be taken as a store.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", garbage},
        {"text", "SQLite format 3? no, just a note\n"},
        {"truncatedToHalf", real.substr(0, real.size() / 2)},
        {"truncatedInsideFirstPage", real.substr(0, 1000)},
        {"foreignDatabase",
         SqliteFileBytes(Dir() / "foreign.db", "CREATE TABLE scores (name TEXT, points INTEGER);")},
        {"prefsTableWithoutOurMark",
         SqliteFileBytes(Dir() / "unmarked.db", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);")},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // Each case has its own folder, so KeptFiles cannot count a file kept by an earlier case.
        const fs::path file = Dir() / damaged.name / "prefs.db";
        fs::create_directories(file.parent_path());
        WriteBytes(file, damaged.bytes);

        test::CapturedLog log;
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_TRUE(PlayerPrefs::All().empty());
        const std::vector<fs::path> kept = KeptFiles(file);
        ASSERT_EQ(kept.size(), 1u);
        // Equal bytes show that the damaged file was set aside unchanged, with no attempt at
        // repair written into it.
        EXPECT_EQ(ReadBytes(kept[0]), damaged.bytes);
        EXPECT_TRUE(Logged(log, LogLevel::Warning, kept[0].string()));

        // The fresh store is a good one: it keeps a value over a reopen without another move.
        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_EQ(KeptFiles(file).size(), 1u);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsRecovery, LogFilesMoveWithTheDamagedFile) {
    const fs::path file = Dir() / "prefs.db";
    WriteBytes(file, "not a database");
    // SQLite finds a log by the database's name, so one left behind would end up beside the fresh
    // store and be taken for its own.
    WriteBytes(file.string() + "-wal", "old log");
    WriteBytes(file.string() + "-shm", "old index");
    test::CapturedLog quiet;
    ASSERT_TRUE(PlayerPrefs::Open(file));
    const std::vector<fs::path> kept = KeptFiles(file);
    // KeptFiles leaves out companions, so one entry is expected although three files have moved.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0].string() + "-wal"), "old log");
    EXPECT_TRUE(fs::exists(kept[0].string() + "-shm"));  // only an index, which SQLite rebuilds from the log
}

TEST_F(PlayerPrefsRecovery, RepeatedDamageKeepsEveryFile) {
    const fs::path file = Dir() / "prefs.db";
    const std::string bytes[] = {"first damage", "second damage", "third damage"};
    test::CapturedLog quiet;
    for (const std::string& damage : bytes) {
        // The store opened in the previous round must let go of the file before it is overwritten.
        // In the first round nothing is open and Close has no effect.
        PlayerPrefs::Close();
        WriteBytes(file, damage);
        // The openings follow each other at once, so the kept names must differ even when made
        // within the same moment; a clash would lose one of the three files.
        ASSERT_TRUE(PlayerPrefs::Open(file));
    }
    std::vector<std::string> keptBytes;
    for (const fs::path& kept : KeptFiles(file)) keptBytes.push_back(ReadBytes(kept));
    // The contents are sorted because the order of the kept names need not follow the order of the
    // damage.
    std::sort(keptBytes.begin(), keptBytes.end());
    EXPECT_EQ(keptBytes, (std::vector<std::string>{"first damage", "second damage", "third damage"}));
}

TEST_F(PlayerPrefsRecovery, GoodAndEmptyFilesAreUsedAsTheyAre) {
    const fs::path file = Dir() / "prefs.db";
    WriteBytes(file, "");  // what an interrupted first start may leave
    test::CapturedLog log;
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("CurrentLevelIndex", 3);
    PlayerPrefs::SetString("IsSoundOn", "False");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevelIndex"));  // back in memory

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelIndex"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("IsSoundOn"), "False");
    EXPECT_TRUE(KeptFiles(file).empty());
    // The log spans both openings, so neither the empty file nor the reopened store may cause a
    // line of any level.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlayerPrefsRecovery, StoreLockedByAnotherProgramIsLeftAlone) {
    const fs::path file = Dir() / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("SoftCurrency", 250);
    PlayerPrefs::Close();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In SQLite's write-ahead log mode BEGIN EXCLUSIVE alone still lets others read; the exclusive
    // locking mode, set before the first access, shuts them out as well.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        test::CapturedLog log;
        EXPECT_FALSE(PlayerPrefs::Open(file));
        EXPECT_TRUE(Logged(log, LogLevel::Error, file.string()));
    }
    sqlite3_close(other);  // rolls back its empty transaction and lets go

    // A lock must not be mistaken for damage: moving the file would take a healthy store away from
    // the program using it.
    EXPECT_TRUE(KeptFiles(file).empty());
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("SoftCurrency"), 250);
}

TEST_F(PlayerPrefsRecovery, OpenCreatesMissingFolders) {
    const fs::path file = Dir() / "Equilibrist" / "saves" / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("BestScore", 10);
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(PlayerPrefsRecovery, FailedOpenKeepsTheStoreInUse) {
    WriteBytes(Dir() / "plain", "a file where a folder should be");
    // The first path is itself a directory; the second needs a folder where a plain file already
    // stands.
    const fs::path unusable[] = {Dir(), Dir() / "plain" / "prefs.db"};
    // SetUp has closed any store, so this value lives in memory and has to survive both failed
    // openings.
    PlayerPrefs::SetInt("kept", 1);
    for (const fs::path& path : unusable) {
        SCOPED_TRACE(path);
        test::CapturedLog log;
        EXPECT_FALSE(PlayerPrefs::Open(path));
        EXPECT_TRUE(Logged(log, LogLevel::Error, path.string()));
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    }
    // The file in the way is neither moved aside nor overwritten to make room for a folder.
    EXPECT_EQ(ReadBytes(Dir() / "plain"), "a file where a folder should be");
}

}  // namespace
}  // namespace eq
