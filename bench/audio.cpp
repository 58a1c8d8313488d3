// What sound costs: the device's per-frame bookkeeping on the silent backend with a game's worth of
// voices, starting and stopping a one-shot as a coin pick-up does, loading the game's clips as the
// scene does at start-up, and the first play of the music and of a one-shot on the real mixer (SDL's
// dummy driver), with the resident memory that play adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"

namespace {

eq::AudioClipPtr MakeClip(float seconds) {
    return std::make_shared<const eq::AudioClip>("Bench", "Bench.wav",
                                                 eq::AudioFileInfo{eq::AudioFormat::Wav, seconds});
}

void BM_AdvanceFrame(benchmark::State& state) {
    eq::AudioDevice device(eq::AudioDevice::Mode::Silent);
    const eq::AudioClipPtr music = MakeClip(20), effect = MakeClip(1e6f);
    device.Start(music, 1, true, false);
    for (int i = 1; i < state.range(0); ++i) device.Start(effect, 1, false, true);
    for (auto _ : state) device.Advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceFrame)->Arg(1)->Arg(8)->Arg(32);

void BM_OneShotStartAndStop(benchmark::State& state) {
    eq::AudioDevice device(eq::AudioDevice::Mode::Silent);
    const eq::AudioClipPtr coin = MakeClip(0.4f);
    device.Start(MakeClip(20), 1, true, false);
    for (auto _ : state) {
        const eq::VoiceId voice = device.Start(coin, 1, false, true);
        benchmark::DoNotOptimize(device.State(voice));
        device.Stop(voice);
    }
}
BENCHMARK(BM_OneShotStartAndStop);

// The resource paths of every sound the build made ("Sounds/Coin", "Sounds/Alt/Music", ...).
std::vector<std::string> GameSoundPaths() {
    eq::Resources::SetRoot(EQ_GENERATED_RESOURCES);
    std::vector<std::string> paths;
    const std::filesystem::path root(EQ_GENERATED_RESOURCES);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Sounds"))
        if (entry.path().extension() == ".wav")
            paths.push_back(std::filesystem::relative(entry.path(), root).replace_extension().string());
    return paths;
}

// Every clip of both sound sets, as the scene's audio manager loads them before the first frame.
void BM_LoadGameSounds(benchmark::State& state) {
    const std::vector<std::string> paths = GameSoundPaths();
    for (auto _ : state) {
        eq::AudioClip::ClearCache();
        for (const std::string& path : paths) benchmark::DoNotOptimize(eq::AudioClip::Load(path));
    }
    state.counters["clips"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_LoadGameSounds)->Unit(benchmark::kMicrosecond);

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The first play of a clip on a freshly opened mixer: the looping music, or a one-shot. The memory
// it adds is the most over the runs, as later runs reuse what the allocator kept from earlier ones.
void FirstPlayOnMixer(benchmark::State& state, const char* path, bool loop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameSoundPaths();
    const eq::AudioClipPtr clip = eq::AudioClip::Load(path);
    double added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<eq::AudioDevice>(eq::AudioDevice::Mode::ForceMixer);
        const double before = ResidentMegabytes();
        state.ResumeTiming();
        benchmark::DoNotOptimize(device->Start(clip, 1, loop, !loop));
        state.PauseTiming();
        added = std::max(added, ResidentMegabytes() - before);
        device.reset();
        state.ResumeTiming();
    }
    state.counters["added_MB"] = added;
}

void BM_FirstMusicPlayOnMixer(benchmark::State& state) {
    FirstPlayOnMixer(state, "Sounds/Music", true);
}
BENCHMARK(BM_FirstMusicPlayOnMixer)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_FirstCoinPlayOnMixer(benchmark::State& state) {
    FirstPlayOnMixer(state, "Sounds/Coin", false);
}
BENCHMARK(BM_FirstCoinPlayOnMixer)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
