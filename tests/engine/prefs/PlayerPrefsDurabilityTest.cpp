#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// In the child: sets values without end, one byte down the pipe after each pair of sets has returned.
[[noreturn]] void KeepSetting(const fs::path& file, int round, int pipeOut) {
    test::CapturedLog quiet;
    if (!PlayerPrefs::Open(file)) _exit(1);
    for (int i = 0;; ++i) {
        PlayerPrefs::SetInt(CountKey(round, i), i);
        PlayerPrefs::SetString(TextKey(round, i), "value " + std::to_string(i));
        PlayerPrefs::SetInt("lastRound" + std::to_string(round), i);  // rewritten in place every time
        const char byte = 1;
        if (write(pipeOut, &byte, 1) != 1) _exit(1);
    }
}

// Starts a writer, reads `sets` bytes from it and kills it at once; returns how many bytes arrived.
int KillWriterAfter(const fs::path& file, int round, int sets) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        KeepSetting(file, round, fds[1]);
    }
    close(fds[1]);
    int received = 0;
    char byte;
    while (child > 0 && received < sets && read(fds[0], &byte, 1) == 1) ++received;
    if (child > 0) {
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    close(fds[0]);
    return received;
}

using PlayerPrefsDurability = test::PrefsTest;

// Every set that returned before the kill is found by the next start, whatever the writer was doing then.
TEST_F(PlayerPrefsDurability, SetsThatReturnedSurviveSigkill) {
    const fs::path file = Dir() / "prefs.db";
    const int setsPerRound[] = {1, 5, 40};
    // Each round starts on the log the previous kill left behind.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(KillWriterAfter(file, round, setsPerRound[round]), setsPerRound[round]);
    }

    ASSERT_TRUE(PlayerPrefs::Open(file));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int sets = setsPerRound[round];
        for (int i = 0; i < sets; ++i) {
            EXPECT_EQ(PlayerPrefs::GetInt(CountKey(round, i), -1), i);
            EXPECT_EQ(PlayerPrefs::GetString(TextKey(round, i)), "value " + std::to_string(i));
        }
        // The writer may have got one more set in before the kill landed.
        EXPECT_GE(PlayerPrefs::GetInt("lastRound" + std::to_string(round), -1), sets - 1);
    }
}

}  // namespace
}  // namespace eq
