#include "engine/prefs/PrefsStore.h"

#include <cctype>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"

namespace eq {
namespace {

// Marks the file as a preference store of ours, so another program's database is never taken for one.
constexpr int kApplicationId = 0x45515046;
// STRICT keeps each value's type exactly as bound (a plain ANY column would turn the text "12" into 12);
// the check keeps the store to the two types its callers know.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
    "value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) STRICT, WITHOUT ROWID";
// Long enough to ride out another process reading the file (a prefs dump), short enough not to stall a frame
// for long.
constexpr int kBusyTimeoutMs = 250;

// A file we cannot read or make sense of is damaged; a busy, write-protected or full one is left alone.
PrefsStore::Failure Classify(int code, bool fileExisted) {
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || code == SQLITE_IOERR_READ ||
                         code == SQLITE_IOERR_SHORT_READ || (primary == SQLITE_CANTOPEN && fileExisted);
    return damaged ? PrefsStore::Failure::Damaged : PrefsStore::Failure::Unavailable;
}

struct Answer {
    int code = SQLITE_OK;
    std::string text;  // first column of the first row, empty when there is none
};

Answer Ask(sqlite3* db, std::string_view sql) {
    SqliteStatement statement(db, sql);
    if (!statement.Valid()) return {sqlite3_extended_errcode(db), {}};
    SqliteStatement::Run run(statement);
    const int code = run.Step();
    if (code == SQLITE_ROW) return {SQLITE_OK, std::string(run.ColumnText(0))};
    return {code == SQLITE_DONE ? SQLITE_OK : code, {}};
}

int CreateSchema(sqlite3* db) {
    const std::string script = "BEGIN; PRAGMA application_id = " + std::to_string(kApplicationId) + "; " +
                               std::string(kCreateTable) + "; COMMIT;";
    return sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
}

// Opens a connection set up as every store wants it; a failed open still hands back a handle to close.
int Connect(const std::string& name, int flags, SqliteDatabase& db) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db.reset(raw);
    if (code != SQLITE_OK) return raw ? sqlite3_extended_errcode(raw) : code;
    sqlite3_extended_result_codes(raw, 1);
    // Until the file has passed its checks, closing must not checkpoint anything into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return SQLITE_OK;
}

// The file as a URI that SQLite reads as never changing: every byte outside the plain set escaped, so
// no part of the name can act as a URI parameter.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            uri += escape;
        }
    }
    return uri + "?immutable=1";
}

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

}  // namespace

PrefsStore::PrefsStore(SqliteDatabase db, bool readOnly) : db_(std::move(db)), readOnly_(readOnly) {}

PrefsStore::Opened PrefsStore::OpenFile(const std::filesystem::path& file, Access access) {
    std::error_code ignored;
    const bool fileExisted = std::filesystem::exists(file, ignored);
    bool readOnly = access == Access::ReadOnly;
    // No SQLITE_OPEN_URI: the path is only ever a file name. No link is followed out of the folder.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOFOLLOW;
    SqliteDatabase db;
    int openCode = Connect(file.string(), flags, db);
    Answer integrity = openCode == SQLITE_OK ? Ask(db.get(), "PRAGMA integrity_check") : Answer{openCode, {}};
    // Reading a store kept with a write-ahead log needs its index file, which a folder we cannot write
    // (or a full disk) cannot hold; a store closed cleanly, with no log left beside it or an empty one,
    // reads the same as an immutable file.
    const auto logSize = std::filesystem::file_size(file.string() + "-wal", ignored);
    const bool noLog = ignored || logSize == 0;
    // Never while another program holds the file: an immutable read ignores its locks.
    const int primary = integrity.code & 0xff;
    const bool held = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (readOnly && integrity.code != SQLITE_OK && !held && noLog) {
        openCode = Connect(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
        integrity = openCode == SQLITE_OK ? Ask(db.get(), "PRAGMA integrity_check") : Answer{openCode, {}};
    }
    auto fail = [&](int code, std::string_view what) {
        return Opened{nullptr, Classify(code, fileExisted),
                      std::string(what) + ": " + (db ? sqlite3_errmsg(db.get()) : "out of memory")};
    };
    if (openCode != SQLITE_OK) return fail(openCode, "cannot open");
    if (integrity.code != SQLITE_OK) return fail(integrity.code, "cannot read");
    if (integrity.text != "ok") {
        return {nullptr, Failure::Damaged, "integrity check failed: " + integrity.text};
    }
    const Answer objects = Ask(db.get(), "SELECT count(*) FROM sqlite_schema");
    const Answer applicationId = Ask(db.get(), "PRAGMA application_id");
    const Answer table =
        Ask(db.get(), "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    for (const Answer* answer : {&objects, &applicationId, &table}) {
        if (answer->code != SQLITE_OK) return fail(answer->code, "cannot read the schema");
    }
    const bool blank = objects.text == "0" && applicationId.text == "0";
    if (!blank && (applicationId.text != std::to_string(kApplicationId) || table.text != kCreateTable)) {
        return {nullptr, Failure::Damaged, "not a preference store (unexpected schema)"};
    }
    // SQLite opens a file it may not write read-only without saying so; everything below writes.
    readOnly = readOnly || sqlite3_db_readonly(db.get(), "main") == 1;
    if (readOnly) {
        if (blank) return {nullptr, Failure::Unavailable, "an empty store cannot be opened read-only"};
        return Finish(std::move(db), true);
    }
    // A commit appended to the write-ahead log is safe from a killed process the moment it returns; syncing
    // it as well would cost a frame's worth of fsync per set, so the log is synced only by Flush (a power
    // cut can lose the commits since, never corrupt the file). A rollback journal needs every sync to
    // stay intact through a power cut.
    const Answer journal = Ask(db.get(), "PRAGMA journal_mode = WAL");
    if (journal.code != SQLITE_OK) return fail(journal.code, "cannot set the journal mode");
    const bool wal = journal.text == "wal";
    if (!wal) {
        Log::Warning("PlayerPrefs: write-ahead log unavailable for " + file.string() +
                     ", using journal mode " + journal.text + " with a sync per set");
    }
    const Answer synchronous =
        Ask(db.get(), wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
    if (synchronous.code != SQLITE_OK) return fail(synchronous.code, "cannot set synchronous mode");
    if (blank) {
        const int code = CreateSchema(db.get());
        if (code != SQLITE_OK) return fail(code, "cannot create the store");
    }
    return Finish(std::move(db), false);
}

PrefsStore::Opened PrefsStore::OpenInMemory() {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    SqliteDatabase db(raw);
    if (raw == nullptr || CreateSchema(db.get()) != SQLITE_OK) {
        return {nullptr, Failure::Unavailable,
                std::string("cannot create an in-memory store: ") +
                    (raw ? sqlite3_errmsg(raw) : "out of memory")};
    }
    return Finish(std::move(db), false);
}

PrefsStore::Opened PrefsStore::Finish(SqliteDatabase db, bool readOnly) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(db), readOnly));
    sqlite3* handle = store->db_.get();
    store->get_ = SqliteStatement(handle, "SELECT value FROM prefs WHERE key = ?1");
    store->set_ = SqliteStatement(handle,
                                  "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    store->delete_ = SqliteStatement(handle, "DELETE FROM prefs WHERE key = ?1");
    store->deleteAll_ = SqliteStatement(handle, "DELETE FROM prefs");
    store->all_ = SqliteStatement(handle, "SELECT key, value FROM prefs ORDER BY key");
    store->checkpoint_ = SqliteStatement(handle, "PRAGMA wal_checkpoint(FULL)");
    for (const SqliteStatement* statement : {&store->get_, &store->set_, &store->delete_, &store->deleteAll_,
                                             &store->all_, &store->checkpoint_}) {
        if (!statement->Valid()) {
            return {nullptr, Failure::Unavailable, std::string("cannot prepare: ") + sqlite3_errmsg(handle)};
        }
    }
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(store), Failure::Unavailable, {}};
}

bool PrefsStore::Failed(const std::string& what) const {
    Log::Error("PlayerPrefs: " + what + ": " + sqlite3_errmsg(db_.get()));
    return false;
}

bool PrefsStore::Find(SqliteStatement::Run& run, std::string_view key) const {
    const int code = run.Bind(1, key).Step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) Failed("cannot read " + Quoted(key));
    return code == SQLITE_ROW;
}

bool PrefsStore::Has(std::string_view key) {
    SqliteStatement::Run run(get_);
    return Find(run, key);
}

std::optional<int> PrefsStore::GetInt(std::string_view key) {
    SqliteStatement::Run run(get_);
    if (!Find(run, key) || run.ColumnType(0) != SQLITE_INTEGER) return std::nullopt;
    const std::int64_t value = run.ColumnInt(0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::string> PrefsStore::GetString(std::string_view key) {
    SqliteStatement::Run run(get_);
    if (!Find(run, key) || run.ColumnType(0) != SQLITE_TEXT) return std::nullopt;
    return std::string(run.ColumnText(0));
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    if (readOnly_) return false;
    SqliteStatement::Run run(set_);
    if (run.Bind(1, key).Bind(2, std::int64_t{value}).Step() == SQLITE_DONE) return true;
    return Failed("cannot save " + Quoted(key));
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    if (readOnly_) return false;
    SqliteStatement::Run run(set_);
    if (run.Bind(1, key).Bind(2, value).Step() == SQLITE_DONE) return true;
    return Failed("cannot save " + Quoted(key));
}

bool PrefsStore::Delete(std::string_view key) {
    if (readOnly_) return false;
    SqliteStatement::Run run(delete_);
    if (run.Bind(1, key).Step() == SQLITE_DONE) return true;
    return Failed("cannot delete " + Quoted(key));
}

bool PrefsStore::DeleteAll() {
    if (readOnly_) return false;
    SqliteStatement::Run run(deleteAll_);
    if (run.Step() == SQLITE_DONE) return true;
    return Failed("cannot delete all keys");
}

bool PrefsStore::Flush() {
    if (readOnly_) return true;  // nothing of ours to sync
    // Copying the log into the database syncs the log first and the database after; with a rollback
    // journal (or in memory) there is nothing to copy and every commit was synced already.
    SqliteStatement::Run run(checkpoint_);
    const int code = run.Step();
    if (code != SQLITE_ROW) return Failed("cannot sync");
    // The first column says a reader (another process dumping the store) kept part of the log out.
    if (run.ColumnInt(0) != 0) {
        Log::Error("PlayerPrefs: cannot sync everything while another connection reads the store");
        return false;
    }
    return true;
}

std::vector<PlayerPrefs::Entry> PrefsStore::All() {
    std::vector<PlayerPrefs::Entry> entries;
    SqliteStatement::Run run(all_);
    int code;
    while ((code = run.Step()) == SQLITE_ROW) {
        const bool isInt = run.ColumnType(1) == SQLITE_INTEGER;
        entries.push_back({std::string(run.ColumnText(0)),
                           isInt ? PlayerPrefs::Entry::Type::Int : PlayerPrefs::Entry::Type::String,
                           isInt ? std::to_string(run.ColumnInt(1)) : std::string(run.ColumnText(1))});
    }
    if (code != SQLITE_DONE) Failed("cannot list the keys");
    return entries;
}

}  // namespace eq
