#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace eq {

// The key-value preference store of saved progress. Every set is committed before it returns, safe from
// the process being killed; Flush makes the commits safe from a power cut too. Main thread only.
class PlayerPrefs {
public:
    // Opens (creating if needed) the store in this file. A damaged database is moved aside (renamed,
    // kept, never deleted; "<file>.damaged-<timestamp>"), an empty store is started and the log says so.
    // A store that cannot be written (a write-protected file or folder, a full disk, or another running
    // copy of the game, kept out by a lock on "<file>.lock") opens read-only with one warning: saved
    // progress is shown and every set answers false. Returns false, keeping the store in use before the
    // call, when no store could be opened: a file without read permission (left exactly as it is), a
    // symbolic link among the store's files (never followed out of the folder), or a folder that cannot
    // be made.
    static bool Open(const std::filesystem::path& databaseFile);
    // Flushes, then closes.
    static void Close();
    // Blocks for a sync of every commit so far (milliseconds on a slow disk): for moments a stall is not
    // seen, such as the end of a level, a pause or quitting. False (logged) when it could not finish.
    static bool Flush();
    // Before Open (and after Close) the store is an in-memory one, so code and tests work without a file.
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);  // default when missing or not an int
    // Sets and deletes answer false (and log why) when the change could not be committed.
    static bool SetInt(std::string_view key, int value);
    // Default when missing or not a string.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    struct Entry {
        std::string key;
        enum class Type { Int, String } type;
        std::string value;
        bool operator==(const Entry&) const = default;
    };
    static std::vector<Entry> All();  // every key, sorted by key (byte order), value as text
    // One line per key: "<key> <int|string> <value>"; used by `equilibrist --dump-prefs`.
    // Backslashes and control characters (and spaces within keys) are written as escapes.
    static void Dump(std::ostream& out);
};

}  // namespace eq
