#include "engine/prefs/PlayerPrefs.h"

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/PrefsStore.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<PrefsStore> g_store;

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
    if (fs::exists(file, error) && !fs::is_regular_file(file, error)) {
        Log::Error("PlayerPrefs: " + file.string() + " exists and is not a file; keeping the current store");
        return false;
    }
    fs::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("PlayerPrefs: cannot create the folder of " + file.string() + ": " + error.message());
        return false;
    }

    PrefsStore::Opened opened = PrefsStore::OpenFile(file);
    if (!opened.store && opened.failure == PrefsStore::Failure::Damaged) {
        const std::optional<fs::path> kept = MoveDamagedAside(file);
        if (!kept) {
            Log::Error("PlayerPrefs: " + file.string() + " is damaged (" + opened.reason +
                       ") and could not be moved aside; keeping the current store");
            return false;
        }
        Log::Warning("PlayerPrefs: " + file.string() + " was damaged (" + opened.reason + "); kept it as " +
                     kept->string() + " and started an empty store");
        opened = PrefsStore::OpenFile(file);
    }
    if (!opened.store) {
        Log::Error("PlayerPrefs: cannot open " + file.string() + " (" + opened.reason +
                   "); keeping the current store");
        return false;
    }
    g_store = std::move(opened.store);
    return true;
}

void PlayerPrefs::Close() {
    Flush();
    g_store.reset();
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
