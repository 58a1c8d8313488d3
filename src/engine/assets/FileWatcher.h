#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameLoop.h"

namespace eq {

// Notices files saved under a folder by comparing each file's modification time and size with the
// last look: portable and cheap for a few hundred design files, and an editor that saves by writing a
// new file and renaming it over the old one is seen like any other save. A change is reported once the
// file has stayed the same for one more look, so a save still being written is never read half-done.
class FileWatcher {
public:
    // Files ending in `extension` anywhere under `root`; the first Poll only takes stock.
    explicit FileWatcher(std::filesystem::path root, std::string extension = ".json");

    // The files changed or added before the last poll and unchanged since, relative to the root with
    // '/' separators and without the extension, sorted. Removed files are forgotten silently.
    std::vector<std::string> Poll();

    const std::filesystem::path& root() const { return root_; }

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    std::filesystem::path root_;
    std::string extension_;
    std::map<std::string, Stamp> stamps_;
    std::set<std::string> settling_;  // changed at the last poll
    bool started_ = false;
};

// Polls a FileWatcher every `everyFrames` frames and hands what changed to `onChanged`, at the end of
// the frame, so a reload never lands in the middle of one.
class FileWatchSystem : public FrameSystem {
public:
    FileWatchSystem(std::filesystem::path root, int everyFrames);

    std::function<void(const std::vector<std::string>&)> onChanged;

    void EndFrame() override;
    FileWatcher& watcher() { return watcher_; }

private:
    FileWatcher watcher_;
    int everyFrames_;
    int frame_ = 0;
};

}  // namespace eq
