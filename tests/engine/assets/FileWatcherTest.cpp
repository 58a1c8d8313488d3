#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/FileWatcher.h"

namespace eq {
namespace {

class FileWatcherTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Settings" / "Cohorts");
        Write("Settings/Game.json", "{}");
        Write("Settings/Cohorts/Main.json", "{}");
        Write("notes.txt", "x");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
    // Moves a file's time on without changing its size, as a save of an edit of the same length does.
    void Touch(const std::string& file) {
        const auto path = root / file;
        std::filesystem::last_write_time(path,
                                         std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    }

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("eq-file-watcher-" + std::to_string(::getpid()));
};

using Paths = std::vector<std::string>;

TEST_F(FileWatcherTest, ReportsAChangeOnceTheFileHasSettled) {
    FileWatcher watcher(root);
    EXPECT_EQ(watcher.Poll(), Paths{}) << "the first look only takes stock";
    EXPECT_EQ(watcher.Poll(), Paths{});

    Write("Settings/Cohorts/Main.json", "{\"a\": 1}");
    EXPECT_EQ(watcher.Poll(), Paths{}) << "it may still be being written";
    EXPECT_EQ(watcher.Poll(), Paths{"Settings/Cohorts/Main"});
    EXPECT_EQ(watcher.Poll(), Paths{}) << "reported once";

    // Still changing at the second look: it waits for a look that finds it as it was.
    Write("Settings/Game.json", "{\"b\"");
    watcher.Poll();
    Write("Settings/Game.json", "{\"b\": 2}");
    EXPECT_EQ(watcher.Poll(), Paths{});
    EXPECT_EQ(watcher.Poll(), Paths{"Settings/Game"});
}

TEST_F(FileWatcherTest, SeesNewFilesAndTimesButNotOtherExtensionsOrRemovals) {
    FileWatcher watcher(root);
    watcher.Poll();
    Touch("Settings/Game.json");
    Write("Settings/New.json", "{}");
    Write("notes.txt", "changed");
    std::filesystem::remove(root / "Settings/Cohorts/Main.json");
    watcher.Poll();
    EXPECT_EQ(watcher.Poll(), (Paths{"Settings/Game", "Settings/New"}));
}

TEST_F(FileWatcherTest, TheSystemHandsOnChangesEveryFewFrames) {
    FileWatchSystem system(root, 3);
    std::vector<Paths> reported;
    system.onChanged = [&](const Paths& paths) { reported.push_back(paths); };
    Write("Settings/Game.json", "{\"c\": 3}");
    for (int frame = 0; frame < 9; ++frame) system.EndFrame();
    // Seen at the look after frame 3, reported at the look after frame 6.
    EXPECT_EQ(reported, std::vector<Paths>{Paths{"Settings/Game"}});
}

}  // namespace
}  // namespace eq
