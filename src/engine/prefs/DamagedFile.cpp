/*
 * Renames a database and its SQLite companions to one shared new name. The name is settled first,
 * then the companions move, then the database, and the first rename to fail ends the work with an
 * empty result.
 */
#include "engine/prefs/DamagedFile.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Log.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

// SQLite's companion files: the write-ahead log and its index.
constexpr std::array<const char*, 2> kCompanionSuffixes = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// Counts whole seconds, so two calls within one second give the same text; FreeKeptName resolves
// the clash.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

// A dangling link counts as taken too, since symlink_status looks at the link itself. One leftover
// companion is enough, because a POSIX rename silently replaces an existing target.
bool Taken(const fs::path& kept) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(kept, ignored))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(WithSuffix(kept, suffix), ignored))) return true;
    }
    return false;
}

fs::path FreeKeptName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    fs::path kept = base;
    // If base and base-2 are both taken, n reaches 4 only after base-3 is tested, so base-3 is
    // returned when free.
    for (int n = 2; Taken(kept); ++n) kept = base + "-" + std::to_string(n);
    return kept;
}

bool Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        Log::Error("PlayerPrefs: cannot move " + from.string() + " to " + to.string() + ": " +
                   error.message());
    return !error;
}

}  // namespace

std::optional<fs::path> MoveDamagedAside(const fs::path& file) {
    const fs::path kept = FreeKeptName(file);
    // Companions first: a fresh store must never start next to the old write-ahead log.
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code ignored;
        // A missing companion is normal and skipped.
        if (fs::exists(fs::symlink_status(companion, ignored)) &&
            !Rename(companion, WithSuffix(kept, suffix))) {
            return std::nullopt;
        }
    }
    if (!Rename(file, kept)) return std::nullopt;
    return kept;
}

}  // namespace eq
