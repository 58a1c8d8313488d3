/*
 * Checks what a file store promises when a second SQLite connection shares its file. The fixture
 * opens the store first; a test then lets OtherConnection hold a read or write transaction for the
 * length of a block and makes its changes inside. Leaving the block ends that transaction, after
 * which the same calls must succeed.
 */
#include <sqlite3.h>

#include <functional>

#include "PrefsTestSupport.h"

namespace eq {
namespace {

namespace fs = std::filesystem;
using test::Logged;

// Another program's connection to the store, running a script as it opens and closing with the test.
class OtherConnection {
public:
    OtherConnection(const fs::path& file, const char* script) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, script, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~OtherConnection() { sqlite3_close(db_); }  // rolls back whatever it left open
    // A copy would close the same handle a second time.
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

private:
    sqlite3* db_ = nullptr;
};

class PlayerPrefsSync : public test::PrefsTest {
protected:
    void SetUp() override {
        // The base class creates the directory that File() builds on, so it has to run first.
        test::PrefsTest::SetUp();
        ASSERT_TRUE(PlayerPrefs::Open(File()));
    }
    fs::path File() const { return Dir() / "prefs.db"; }
};

// A flushed store needs its log no more: the database file alone holds every commit.
TEST_F(PlayerPrefsSync, FlushPutsEveryCommitInTheDatabaseFile) {
    PlayerPrefs::SetInt("SoftCurrency", 250);
    PlayerPrefs::SetString("IsSoundOn", "False");
    PlayerPrefs::DeleteKey("SoftCurrency");
    PlayerPrefs::SetInt("CurrentLevelIndex", 3);
    ASSERT_TRUE(PlayerPrefs::Flush());

    const fs::path copy = Dir() / "copy" / "prefs.db";
    fs::create_directories(copy.parent_path());
    // The database file is copied without its log, and before Close: closing can move the log into
    // the file by itself and would hide a Flush that did nothing.
    fs::copy_file(File(), copy);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(copy));
    EXPECT_EQ(PlayerPrefs::All(), (std::vector<PlayerPrefs::Entry>{
                                      {"CurrentLevelIndex", PlayerPrefs::Entry::Type::Int, "3"},
                                      {"IsSoundOn", PlayerPrefs::Entry::Type::String, "False"},
                                  }));
}

TEST_F(PlayerPrefsSync, FlushSaysSoWhileAReaderHoldsAnOlderState) {
    PlayerPrefs::SetInt("BestScore", 10);
    {
        // BEGIN alone takes no snapshot; the SELECT does, and the open transaction then holds it.
        const OtherConnection reader(File(), "BEGIN; SELECT count(*) FROM prefs;");
        PlayerPrefs::SetInt("BestScore", 11);
        test::CapturedLog log;
        // The value 11 is already committed at this point. What fails is moving the log into the
        // database file while the reader still needs the older state.
        EXPECT_FALSE(PlayerPrefs::Flush());
        EXPECT_TRUE(Logged(log, LogLevel::Error, "another connection"));
    }
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 11);
}

// A change that cannot be committed answers false and logs why; nothing of it is kept.
TEST_F(PlayerPrefsSync, FailedChangesSaySo) {
    PlayerPrefs::SetInt("BestScore", 10);
    // The changes are stored as functions because they run twice: once while the writer blocks
    // them and once after it has gone.
    const struct {
        const char* name;
        std::function<bool()> change;
        const char* logged;
    } cases[] = {
        {"SetInt", [] { return PlayerPrefs::SetInt("SoftCurrency", 5); }, "\"SoftCurrency\""},
        {"SetString", [] { return PlayerPrefs::SetString("IsSoundOn", "True"); }, "\"IsSoundOn\""},
        {"DeleteKey", [] { return PlayerPrefs::DeleteKey("BestScore"); }, "\"BestScore\""},
        {"DeleteAll", [] { return PlayerPrefs::DeleteAll(); }, "all keys"},
    };
    {
        // BEGIN IMMEDIATE takes the write lock at once without changing anything.
        const OtherConnection writer(File(), "BEGIN IMMEDIATE;");
        for (const auto& failing : cases) {
            SCOPED_TRACE(failing.name);
            test::CapturedLog log;
            EXPECT_FALSE(failing.change());
            EXPECT_TRUE(Logged(log, LogLevel::Error, failing.logged));
        }
    }
    EXPECT_EQ(PlayerPrefs::All(),
              (std::vector<PlayerPrefs::Entry>{{"BestScore", PlayerPrefs::Entry::Type::Int, "10"}}));
    // Run again in the same order, each change now succeeds, so the failures have left no stuck
    // transaction behind.
    for (const auto& working : cases) EXPECT_TRUE(working.change()) << working.name;
}

}  // namespace
}  // namespace eq
