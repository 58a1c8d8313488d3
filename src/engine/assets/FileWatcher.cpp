/*
 * Finds saved files by comparing stamps between polls and hands them to a callback from the frame
 * loop. A path whose stamp differs goes into settling_, and the next poll reports it if the stamp
 * has held still. FileWatchSystem takes stock on construction, then polls at every everyFrames-th
 * EndFrame.
 */
#include "engine/assets/FileWatcher.h"

#include <algorithm>

namespace eq {

FileWatcher::FileWatcher(std::filesystem::path root, std::string extension)
    : root_(std::move(root)), extension_(std::move(extension)) {}

std::vector<std::string> FileWatcher::Poll() {
    std::map<std::string, Stamp> now;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, so trouble with one file skips that file and does not end the
        // walk.
        std::error_code fileError;
        if (it->path().extension() != extension_ || !it->is_regular_file(fileError)) continue;
        Stamp stamp{it->last_write_time(fileError), it->file_size(fileError)};
        if (fileError) continue;  // gone between the listing and the look: seen at the next poll
        std::filesystem::path relative = it->path().lexically_relative(root_);
        relative.replace_extension();
        now.emplace(relative.generic_string(), stamp);
    }
    std::vector<std::string> changed;
    std::set<std::string> settling;
    if (started_)
        for (const auto& [path, stamp] : now) {
            // A file saved before poll 2 is settling there and reported at poll 3; another write
            // in between keeps it settling until poll 4 at the earliest.
            const auto before = stamps_.find(path);
            if (before == stamps_.end() || !(before->second == stamp))
                settling.insert(path);
            else if (settling_.contains(path))
                changed.push_back(path);
        }
    stamps_ = std::move(now);
    settling_ = std::move(settling);
    started_ = true;
    return changed;
}

// At least 1, since EndFrame takes the frame count modulo this.
FileWatchSystem::FileWatchSystem(std::filesystem::path root, int everyFrames)
    : watcher_(std::move(root)), everyFrames_(std::max(everyFrames, 1)) {
    watcher_.Poll();
}

void FileWatchSystem::EndFrame() {
    if (++frame_ % everyFrames_ != 0) return;
    const std::vector<std::string> changed = watcher_.Poll();
    if (!changed.empty() && onChanged) onChanged(changed);
}

}  // namespace eq
