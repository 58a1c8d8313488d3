/*
 * Ends the process on SIGTERM or SIGINT through a detached thread that waits for them. The first
 * signal is stored and asks the application to quit; a second one, or the end of the grace time,
 * forces the exit.
 */
#include "engine/platform/QuitSignals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/Application.h"

namespace eq {

namespace {

std::atomic<int> g_signal{0};

// Writes straight to the descriptor, since _exit does not flush stdio buffers.
void WriteAll(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void WaitForSignals(sigset_t signals, std::chrono::milliseconds grace) {
    int first = 0;
    while (sigwait(&signals, &first) != 0) {
    }
    // Stored before Quit, so code that sees the quit request can already read the signal.
    g_signal = first;
    Application::Quit();

    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(grace);
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(seconds.count());
    // The rest below a second: 2500 ms gives 2 s and 500000000 ns.
    timeout.tv_nsec = static_cast<long>(std::chrono::nanoseconds(grace - seconds).count());
    int second = -1;
    do {
        second = sigtimedwait(&signals, nullptr, &timeout);
    } while (second < 0 && errno == EINTR);
    WriteAll(second > 0 ? "equilibrist: asked twice to quit; ending now\n"
                        : "equilibrist: did not finish quitting in time; ending now\n");
    // Skips destructors and exit handlers, which might wait on a stuck thread. SIGINT is 2 and
    // gives 130.
    _exit(128 + first);
}

}  // namespace

void InstallQuitSignals(std::chrono::milliseconds grace) {
    static bool installed = false;
    if (installed) return;
    installed = true;
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Must come before the thread starts, which inherits the mask; sigwait needs the signals
    // blocked.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // SDL's own handlers would only queue a quit event, which nothing reads during a long load.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::thread(WaitForSignals, signals, grace).detach();
}

int QuitSignal() {
    return g_signal;
}

}  // namespace eq
