#include "engine/prefs/PlayerPrefs.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/StoreLock.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<PrefsStore> g_store;
// Held while a file store is open, so that no second copy of the game writes it.
StoreLock g_lock;

// The store file or one of its companions, if it is a symbolic link: SQLite would write through it.
std::optional<fs::path> LinkAmongStoreFiles(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
        const fs::path path = file.string() + suffix;
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(path, ignored))) return path;
    }
    return std::nullopt;
}

// Reopening the store this process already holds keeps its lock (a second lock of our own would fail).
StoreLock TakeLock(const fs::path& lockFile) {
    if (g_lock.state() == StoreLock::State::Held && g_lock.file() == lockFile) return std::move(g_lock);
    return StoreLock::Take(lockFile);
}

// Why the store must be opened read-only, or empty when it may be written.
std::string ReadOnlyReason(const fs::path& file, bool exists, StoreLock::State lock) {
    if (lock == StoreLock::State::HeldByAnother) return "another copy of the game is using it";
    if (access(file.parent_path().c_str(), W_OK) != 0) return "its folder cannot be written";
    if (exists && access(file.c_str(), W_OK) != 0) return "the file cannot be written";
    if (lock != StoreLock::State::Held) return "its lock cannot be taken";
    return {};
}

// Null only if SQLite cannot even allocate a memory store; callers then answer their defaults.
PrefsStore* Store() {
    if (!g_store) {
        PrefsStore::Opened opened = PrefsStore::OpenInMemory();
        if (!opened.store) Log::Error("PlayerPrefs: " + opened.reason);
        g_store = std::move(opened.store);
    }
    return g_store.get();
}

// Keeps the dump to one line per key, with the key a single word, whatever the texts hold.
std::string Escaped(std::string_view text, bool escapeSpace) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f || (escapeSpace && c == ' ')) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& databaseFile) {
    std::error_code error;
    // Absolute, so that a name such as ":memory:" is always taken as a file.
    const fs::path file = fs::absolute(databaseFile, error);
    if (error || file.filename().empty()) {
        Log::Error("PlayerPrefs: not a file name: " + databaseFile.string());
        return false;
    }
    if (const std::optional<fs::path> link = LinkAmongStoreFiles(file)) {
        Log::Error("PlayerPrefs: " + link->string() +
                   " is a symbolic link, and saves never follow one out of their folder; keeping the "
                   "current store");
        return false;
    }
    const bool exists = fs::exists(file, error);
    if (exists && !fs::is_regular_file(file, error)) {
        Log::Error("PlayerPrefs: " + file.string() + " exists and is not a file; keeping the current store");
        return false;
    }
    // Unreadable for want of permission is not damage: the file is left exactly as it is.
    if (exists && access(file.c_str(), R_OK) != 0) {
        Log::Error("PlayerPrefs: cannot read " + file.string() + " (" + std::strerror(errno) +
                   "); it is left as it is, and the current store stays in use");
        return false;
    }
    fs::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("PlayerPrefs: cannot create the folder of " + file.string() + ": " + error.message());
        return false;
    }

    StoreLock lock = TakeLock(fs::path(file.string() + ".lock"));
    std::string readOnlyWhy = ReadOnlyReason(file, exists, lock.state());
    PrefsStore::Opened opened;
    if (readOnlyWhy.empty()) {
        opened = PrefsStore::OpenFile(file);
        if (!opened.store && opened.failure == PrefsStore::Failure::Damaged) {
            const std::optional<fs::path> kept = MoveDamagedAside(file);
            if (!kept) {
                Log::Error("PlayerPrefs: " + file.string() + " is damaged (" + opened.reason +
                           ") and could not be moved aside; keeping the current store");
                return false;
            }
            Log::Warning("PlayerPrefs: " + file.string() + " was damaged (" + opened.reason +
                         "); kept it as " + kept->string() + " and started an empty store");
            opened = PrefsStore::OpenFile(file);
        }
        // Busy, full or write-protected: what is saved can still be shown.
        if (!opened.store && exists) readOnlyWhy = opened.reason;
    }
    if (!readOnlyWhy.empty() && exists) {
        PrefsStore::Opened readOnly = PrefsStore::OpenFile(file, PrefsStore::Access::ReadOnly);
        // When neither way opens it, the first failure says more.
        if (readOnly.store || opened.reason.empty()) opened = std::move(readOnly);
    }
    if (!opened.store) {
        Log::Error("PlayerPrefs: cannot open " + file.string() + " (" +
                   (opened.reason.empty() ? readOnlyWhy : opened.reason) + "); keeping the current store");
        return false;
    }
    if (opened.store->ReadOnly()) {
        if (readOnlyWhy.empty()) readOnlyWhy = "the file cannot be written";
        Log::Warning("PlayerPrefs: " + file.string() + " is open read-only (" + readOnlyWhy +
                     "): saved progress is shown, but progress made now will not be kept");
    }
    g_store = std::move(opened.store);
    g_lock = std::move(lock);
    return true;
}

void PlayerPrefs::Close() {
    Flush();
    g_store.reset();
    g_lock = StoreLock();
}

bool PlayerPrefs::Flush() {
    return g_store ? g_store->Flush() : true;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsStore* store = Store();
    return store && store->Has(key);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    PrefsStore* store = Store();
    return store ? store->GetInt(key).value_or(defaultValue) : defaultValue;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    PrefsStore* store = Store();
    return store && store->SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* store = Store();
    std::optional<std::string> value = store ? store->GetString(key) : std::nullopt;
    return value ? std::move(*value) : std::string(defaultValue);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore* store = Store();
    return store && store->SetString(key, value);
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsStore* store = Store();
    return store && store->Delete(key);
}

bool PlayerPrefs::DeleteAll() {
    PrefsStore* store = Store();
    return store && store->DeleteAll();
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
    PrefsStore* store = Store();
    return store ? store->All() : std::vector<Entry>{};
}

void PlayerPrefs::Dump(std::ostream& out) {
    for (const Entry& entry : All()) {
        out << Escaped(entry.key, true) << ' ' << (entry.type == Entry::Type::Int ? "int" : "string") << ' '
            << Escaped(entry.value, false) << '\n';
    }
}

}  // namespace eq
