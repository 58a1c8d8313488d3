#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "PrefsTestSupport.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

std::string CountKey(int round, int i) {
    return "round" + std::to_string(round) + ".int" + std::to_string(i);
}
std::string TextKey(int round, int i) {
    return "round" + std::to_string(round) + ".text" + std::to_string(i);
}
std::string LastKey(int round) {
    return "lastRound" + std::to_string(round);
}

// In the child: sets values without end, one byte down the pipe after each group of sets has returned,
// with a flush now and then, as at the end of a level.
[[noreturn]] void KeepSetting(const fs::path& file, int round, int pipeOut) {
    test::CapturedLog quiet;
    if (!PlayerPrefs::Open(file)) _exit(1);
    for (int i = 0;; ++i) {
        const bool saved = PlayerPrefs::SetInt(CountKey(round, i), i) &&
                           PlayerPrefs::SetString(TextKey(round, i), "value " + std::to_string(i)) &&
                           PlayerPrefs::SetInt(LastKey(round), i);  // rewritten in place every time
        if (!saved) _exit(1);
        const char byte = 1;
        if (write(pipeOut, &byte, 1) != 1) _exit(1);
        if (i % 16 == 15 && !PlayerPrefs::Flush()) _exit(1);
    }
}

// Starts a writer, waits for `sets` groups and a little longer, then kills it mid-way through whatever it
// is doing; returns how many groups it had acknowledged by then.
int KillWriter(const fs::path& file, int round, int sets, std::chrono::microseconds extra) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        KeepSetting(file, round, fds[1]);
    }
    close(fds[1]);
    int acknowledged = 0;
    char byte;
    while (child > 0 && acknowledged < sets && read(fds[0], &byte, 1) == 1) ++acknowledged;
    if (child > 0) {
        std::this_thread::sleep_for(extra);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    while (read(fds[0], &byte, 1) == 1) ++acknowledged;  // written before the kill landed
    close(fds[0]);
    return acknowledged;
}

// EQ_PREFS_KILLS raises the count for long runs (tools/kill-test).
int Kills() {
    const char* text = std::getenv("EQ_PREFS_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 4;
}

using PlayerPrefsDurability = test::PrefsTest;

// Every set acknowledged before the kill is found by the next start, whatever the writer was doing then.
TEST_F(PlayerPrefsDurability, SetsThatReturnedSurviveSigkill) {
    const fs::path file = Dir() / "prefs.db";
    std::minstd_rand random(7);
    std::vector<int> acknowledged;
    // Each round starts on the log the previous kill left behind.
    for (int round = 0; round < Kills(); ++round) {
        const int sets = std::uniform_int_distribution(1, 40)(random);
        const std::chrono::microseconds extra(std::uniform_int_distribution(0, 2000)(random));
        acknowledged.push_back(KillWriter(file, round, sets, extra));
        ASSERT_GE(acknowledged.back(), sets);
    }

    ASSERT_TRUE(PlayerPrefs::Open(file));
    int lost = 0;
    std::string firstLost;
    for (int round = 0; round < static_cast<int>(acknowledged.size()); ++round) {
        SCOPED_TRACE(round);
        const int sets = acknowledged[round];
        for (int i = 0; i < sets; ++i) {
            const bool kept = PlayerPrefs::GetInt(CountKey(round, i), -1) == i &&
                              PlayerPrefs::GetString(TextKey(round, i)) == "value " + std::to_string(i);
            if (!kept && lost++ == 0) firstLost = CountKey(round, i);
        }
        // The writer may have got the next group's sets in before the kill landed.
        const int last = PlayerPrefs::GetInt(LastKey(round), -1);
        EXPECT_TRUE(last == sets - 1 || last == sets) << last << " after " << sets;
    }
    EXPECT_EQ(lost, 0) << "first lost: " << firstLost;
}

}  // namespace
}  // namespace eq
