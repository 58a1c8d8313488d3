#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"

namespace eq {
namespace {

// Points SDL at its dummy driver: it has no device, but it consumes sound in real time.
class DummyDriver {
public:
    DummyDriver() {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyDriver() {
        if (saved_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

// Waits, in real time, for a voice to leave the given state; false if it is still there at the deadline.
bool WaitWhile(const AudioDevice& device, VoiceId voice, VoiceState state, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (device.State(voice) == state) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(AudioDevice, WithoutARealDeviceAutoFallsBackToSilence) {
    DummyDriver dummy;
    test::LogCapture log;
    AudioDevice device(AudioDevice::Mode::Auto);
    EXPECT_TRUE(device.silent());
    EXPECT_EQ(AudioDevice::Instance(), &device);
    EXPECT_TRUE(log.errors.empty());
}

TEST(AudioDevice, IdsOfAnEndedOrStoppedVoiceNeverNameAnotherVoice) {
    test::SoundFolder folder;
    AudioDevice device(AudioDevice::Mode::Silent);
    const AudioClipPtr clip = AudioClip::Load("Sounds/Half");
    const VoiceId first = device.Start(clip, 1, false, false);
    device.Stop(first);
    const VoiceId second = device.Start(clip, 1, false, false);
    EXPECT_NE(first, second);
    EXPECT_EQ(device.State(first), VoiceState::Gone);
    EXPECT_EQ(device.State(second), VoiceState::Playing);
    EXPECT_EQ(device.Start(nullptr, 1, false, false), 0u);
}

// The real mixer, run on the dummy driver: what plays follows the device's own clock.
TEST(AudioDevice, TheMixerPlaysPausesEndsAndKeepsLoopsAcrossAReopen) {
    DummyDriver dummy;
    test::SoundFolder folder;
    test::LogCapture log;
    // Long enough that a loaded machine still pauses it before it has played out.
    folder.Write("Sounds/Blip.wav", test::MakeWav(1.0, 22050, 1, 16));
    AudioDevice device(AudioDevice::Mode::ForceMixer);
    ASSERT_FALSE(device.silent()) << "SDL_mixer did not open on the dummy driver";
    EXPECT_EQ(device.backendName(), "SDL_mixer");

    const AudioClipPtr blip = AudioClip::Load("Sounds/Blip");
    const AudioClipPtr loop = AudioClip::Load("Sounds/Half");
    const VoiceId music = device.Start(loop, 0.5f, true, false);
    const VoiceId shot = device.Start(blip, 1, false, true);
    ASSERT_NE(music, 0u);
    ASSERT_NE(shot, 0u);
    EXPECT_EQ(Mix_PlayingMusic(), 1);  // the loop streams from its file
    EXPECT_EQ(device.State(shot), VoiceState::Playing);
    device.SetVolume(music, 0.25f);
    device.SetPaused(music, true);
    EXPECT_EQ(device.State(music), VoiceState::Paused);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    device.SetPaused(music, false);

    device.SetPaused(shot, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(device.State(shot), VoiceState::Paused);  // a paused voice does not run out
    device.SetPaused(shot, false);
    EXPECT_TRUE(WaitWhile(device, shot, VoiceState::Playing, std::chrono::seconds(5)));
    EXPECT_EQ(device.State(shot), VoiceState::Gone);

    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // past the loop's 0.5 s
    EXPECT_EQ(device.State(music), VoiceState::Playing);

    device.ReopenAfterDeviceRemoved();
    EXPECT_FALSE(device.silent());
    EXPECT_EQ(device.State(music), VoiceState::Playing);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(device.Voices()[0].volume, 0.25f);

    device.Stop(music);
    EXPECT_EQ(device.State(music), VoiceState::Gone);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(log.errors.empty());
}

// The mixer has one music stream; a loop that finds it taken plays on a channel of its own.
TEST(AudioDevice, ASecondLoopPlaysBesideTheStreamedOne) {
    DummyDriver dummy;
    test::SoundFolder folder;
    AudioDevice device(AudioDevice::Mode::ForceMixer);
    ASSERT_FALSE(device.silent());
    const VoiceId first = device.Start(AudioClip::Load("Sounds/Long"), 1, true, false);
    const VoiceId second = device.Start(AudioClip::Load("Sounds/Half"), 1, true, false);
    EXPECT_EQ(device.State(first), VoiceState::Playing);
    EXPECT_EQ(device.State(second), VoiceState::Playing);
    EXPECT_EQ(Mix_Playing(-1), 1);
    device.Stop(first);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(device.State(second), VoiceState::Playing);
    // The stream is free again for the next loop.
    const VoiceId third = device.Start(AudioClip::Load("Sounds/Long"), 1, true, false);
    EXPECT_EQ(device.State(third), VoiceState::Playing);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// A clip is decoded, or its stream opened, only when it first plays on the mixer.
TEST(AudioDevice, AClipTheMixerCannotPlayIsRefusedEveryTimeAndLoggedOnce) {
    DummyDriver dummy;
    const struct {
        const char* name;
        bool loop;
        bool removeFile;
    } cases[] = {
        {"Ogg headers without Vorbis data", false, false},
        {"the same, streamed as a loop", true, false},
        {"a file removed after the clip loaded", false, true},
    };
    for (const auto& c : cases) {
        test::SoundFolder folder;
        test::LogCapture log;
        folder.Write("Sounds/Gone.wav", test::MakeWav(0.5));
        const AudioClipPtr clip = AudioClip::Load(c.removeFile ? "Sounds/Gone" : "Sounds/Tune");
        ASSERT_TRUE(clip) << c.name;
        if (c.removeFile) std::filesystem::remove(clip->file());
        AudioDevice device(AudioDevice::Mode::ForceMixer);
        ASSERT_FALSE(device.silent());
        EXPECT_EQ(device.Start(clip, 1, c.loop, false), 0u) << c.name;
        EXPECT_EQ(device.Start(clip, 1, c.loop, false), 0u) << c.name;
        EXPECT_TRUE(device.Voices().empty()) << c.name;
        EXPECT_EQ(log.errors.size(), 1u) << c.name;
    }
}

}  // namespace
}  // namespace eq
