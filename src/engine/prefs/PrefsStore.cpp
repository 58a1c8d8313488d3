#include "engine/prefs/PrefsStore.h"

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

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

}  // namespace

PrefsStore::PrefsStore(SqliteDatabase db) : db_(std::move(db)) {}

PrefsStore::Opened PrefsStore::OpenFile(const std::filesystem::path& file) {
    std::error_code ignored;
    const bool fileExisted = std::filesystem::exists(file, ignored);
    sqlite3* raw = nullptr;
    // No SQLITE_OPEN_URI: the path is only ever a file name.
    const int openCode =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDatabase db(raw);  // a failed open still hands back a handle to close
    auto fail = [&](int code, std::string_view what) {
        return Opened{nullptr, Classify(code, fileExisted),
                      std::string(what) + ": " + sqlite3_errmsg(db.get())};
    };
    if (openCode != SQLITE_OK) return fail(sqlite3_extended_errcode(db.get()), "cannot open");
    sqlite3_extended_result_codes(db.get(), 1);
    // Until the file has passed its checks, closing must not checkpoint anything into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    const Answer integrity = Ask(db.get(), "PRAGMA integrity_check");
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
    return Finish(std::move(db));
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
    return Finish(std::move(db));
}

PrefsStore::Opened PrefsStore::Finish(SqliteDatabase db) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(db)));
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
    SqliteStatement::Run run(set_);
    if (run.Bind(1, key).Bind(2, std::int64_t{value}).Step() == SQLITE_DONE) return true;
    return Failed("cannot save " + Quoted(key));
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    SqliteStatement::Run run(set_);
    if (run.Bind(1, key).Bind(2, value).Step() == SQLITE_DONE) return true;
    return Failed("cannot save " + Quoted(key));
}

bool PrefsStore::Delete(std::string_view key) {
    SqliteStatement::Run run(delete_);
    if (run.Bind(1, key).Step() == SQLITE_DONE) return true;
    return Failed("cannot delete " + Quoted(key));
}

bool PrefsStore::DeleteAll() {
    SqliteStatement::Run run(deleteAll_);
    if (run.Step() == SQLITE_DONE) return true;
    return Failed("cannot delete all keys");
}

bool PrefsStore::Flush() {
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
