// What sound costs the frame on the silent backend: the device's per-frame bookkeeping with a
// game's worth of voices, and starting and stopping a one-shot as a coin pick-up does.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace {

eq::AudioClipPtr MakeClip(float seconds) {
    return std::make_shared<const eq::AudioClip>("Bench", eq::AudioFileInfo{eq::AudioFormat::Wav, seconds},
                                                 std::vector<std::uint8_t>{});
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

}  // namespace
