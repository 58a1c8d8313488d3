#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "PrefsTestSupport.h"

namespace eq {
namespace {

namespace fs = std::filesystem;
using test::Logged;
using test::ReadBytes;

// Runs `check` in a child process and hands back what it reports (empty when all held). As root, the
// child gives up root first, so that file modes apply to it as they do to a player.
std::string InChild(const std::function<std::string()>& check) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string report;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) report = "cannot drop root";
        if (report.empty()) report = check();
        if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child did not finish)";
    return report;
}

class PlayerPrefsFailure : public test::PrefsTest {
protected:
    // A closed store holding one value, in its own folder that anyone may enter.
    fs::path SavedStore(const std::string& name) {
        fs::permissions(Dir(), fs::perms(0755));
        const fs::path file = Dir() / name / "prefs.db";
        EXPECT_TRUE(PlayerPrefs::Open(file));
        EXPECT_TRUE(PlayerPrefs::SetInt("LevelIndex", 12));
        PlayerPrefs::Close();
        fs::remove(file.string() + ".lock");
        return file;
    }

    static bool NothingMovedAside(const fs::path& file) {
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) return false;
        }
        return true;
    }
};

// What a child saw of a store it opened: whether it opened, read-only, the saved value, a set's answer.
std::string Seen(const fs::path& file) {
    test::CapturedLog log;
    const bool opened = PlayerPrefs::Open(file);
    std::string seen = std::string(opened ? "open" : "closed");
    if (opened) {
        seen += " level " + std::to_string(PlayerPrefs::GetInt("LevelIndex", -1));
        seen += PlayerPrefs::SetInt("LevelIndex", 13) ? " set" : " set refused";
        const bool warned = Logged(log, LogLevel::Warning, "will not be kept");
        seen += warned ? " warned" : "";
    } else if (!Logged(log, LogLevel::Error, file.string())) {
        seen += " silently";
    }
    PlayerPrefs::Close();
    return seen;
}

TEST_F(PlayerPrefsFailure, ProtectedOrFullStoresShowTheirProgressAndLoseNothing) {
    const struct {
        const char* name;
        fs::perms fileMode, folderMode;
        rlim_t fileSizeLimit;
        const char* seen;
    } cases[] = {
        {"writeProtectedFile", fs::perms(0444), fs::perms(0777), RLIM_INFINITY,
         "open level 12 set refused warned"},
        {"writeProtectedFolder", fs::perms(0666), fs::perms(0555), RLIM_INFINITY,
         "open level 12 set refused warned"},
        {"fullDisk", fs::perms(0666), fs::perms(0777), 0, "open level 12 set refused warned"},
        // Not damage: the file stays where it is, untouched, and the game runs on a store in memory.
        {"unreadable", fs::perms(0000), fs::perms(0777), RLIM_INFINITY, "closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = SavedStore(c.name);
        const std::string before = ReadBytes(file);
        fs::permissions(file, c.fileMode);
        fs::permissions(file.parent_path(), c.folderMode);
        const rlim_t limit = c.fileSizeLimit;
        EXPECT_EQ(InChild([&] {
                      // A file that may not grow stands for a disk without room.
                      std::signal(SIGXFSZ, SIG_IGN);
                      const rlimit size{limit, limit};
                      if (setrlimit(RLIMIT_FSIZE, &size) != 0) return std::string("no limit");
                      return Seen(file);
                  }),
                  c.seen);
        fs::permissions(file.parent_path(), fs::perms(0755));
        fs::permissions(file, fs::perms(0644));
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_TRUE(NothingMovedAside(file));
    }
}

TEST_F(PlayerPrefsFailure, ASecondCopyOfTheGameOnlyReads) {
    const fs::path file = SavedStore("shared");
    // The first copy: a lock held by another open file, as another process holds it.
    const int first = open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(first, 0);
    ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
    {
        test::CapturedLog log;
        EXPECT_EQ(Seen(file), "open level 12 set refused warned");
    }
    close(first);
    // Once the first copy has gone, the store is ours to write, and nothing was lost on the way.
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 12);
    EXPECT_TRUE(PlayerPrefs::SetInt("LevelIndex", 13));
    // Reopening the store this process holds is not a second copy.
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(PlayerPrefs::SetInt("LevelIndex", 14));
}

TEST_F(PlayerPrefsFailure, SymbolicLinksAreNeverFollowed) {
    const fs::path outside = Dir() / "outside";
    fs::create_directories(outside);
    const struct {
        const char* name;
        const char* linked;  // which of the store's files is the link
        bool targetExists;
    } cases[] = {
        {"dangling", "prefs.db", false},
        {"toAnotherStore", "prefs.db", true},
        {"log", "prefs.db-wal", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Dir() / c.name;
        fs::create_directories(folder);
        const fs::path target = outside / (std::string(c.name) + ".db");
        if (c.targetExists) test::WriteBytes(target, "someone else's file");
        fs::create_symlink(target, folder / c.linked);
        EXPECT_EQ(Seen(folder / "prefs.db"), "closed");
        EXPECT_EQ(fs::exists(target), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(ReadBytes(target), "someone else's file");
        }
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / c.linked)));
    }
}

}  // namespace
}  // namespace eq
