/*
 * Turns the input into stored preferences line by line, then builds the saved progress over them,
 * uses it and dumps the store. The store and the progress are shared by the whole process, so both
 * are reset to keep one input from reaching the next.
 */
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzTargets.h"
#include "core/SavedData.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace eq::fuzz {

int SavedValues(const std::uint8_t* data, std::size_t size) {
    Log::SetEnabled(false);
    PlayerPrefs::Close();  // a fresh store in memory
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline leaves an empty view, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key.starts_with('#')) {
            key.remove_prefix(1);
            int number = 0;
            // Text with no leading number, or one too big for an int, leaves 0; "12abc" gives 12.
            std::from_chars(value.data(), value.data() + value.size(), number);
            PlayerPrefs::SetInt(key, number);
        } else {
            PlayerPrefs::SetString(key, value);
        }
    }
    SavedData::ResetForTests();
    SavedData* saved = SavedData::Instance();
    // What the pages read first thing, and a purchase.
    (void)saved->PassedHours();
    (void)saved->DidOfflineStarted();
    saved->Buy(1);
    std::ostringstream dump;
    PlayerPrefs::Dump(dump);
    SavedData::ResetForTests();
    return 0;
}

}  // namespace eq::fuzz
