#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqliteStatement.h"

namespace eq {

// One open preference database: a checked connection and its prepared statements.
class PrefsStore {
public:
    enum class Failure {
        Damaged,      // not a database of ours, or corrupt, or unreadable: worth moving aside
        Unavailable,  // intact as far as we know (busy, read-only, no room): leave it alone
    };
    struct Opened {
        std::unique_ptr<PrefsStore> store;       // null on failure
        Failure failure = Failure::Unavailable;  // with the reason, set only on failure
        std::string reason;
    };

    enum class Access { ReadWrite, ReadOnly };
    // Checks an existing file (integrity, schema) before using it; an empty or new file gets the schema.
    // Read-only opens an existing store only, and its sets and deletes fail at once.
    static Opened OpenFile(const std::filesystem::path& file, Access access = Access::ReadWrite);
    static Opened OpenInMemory();

    bool Has(std::string_view key);
    std::optional<int> GetInt(std::string_view key);
    std::optional<std::string> GetString(std::string_view key);
    bool ReadOnly() const { return readOnly_; }
    // Each change is committed before it returns: true, or false with the reason logged (a read-only
    // store answers false without a log line: opening it said so once).
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    std::vector<PlayerPrefs::Entry> All();
    // Syncs every commit into the database file; false (logged) when that could not finish.
    bool Flush();

private:
    PrefsStore(SqliteDatabase db, bool readOnly);
    static Opened Finish(SqliteDatabase db, bool readOnly);
    // Binds the key to a lookup and steps it: true when the key has a row, which the run then holds.
    bool Find(SqliteStatement::Run& run, std::string_view key) const;
    // Logs what failed with SQLite's reason; always false, for the caller to hand on.
    bool Failed(const std::string& what) const;

    SqliteDatabase db_;
    bool readOnly_ = false;
    SqliteStatement get_, set_, delete_, deleteAll_, all_, checkpoint_;
};

}  // namespace eq
