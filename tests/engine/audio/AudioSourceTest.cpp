/*
 * Tests AudioSource by what it leaves on a silent AudioDevice: which voices exist, and their clip,
 * volume, loop and pause state. The fixture adds the device to the scene's loop, so running frames
 * moves the sound forward and no test has to wait in real time. Most expectations rest on
 * Sounds/Half lasting 0.5 s, with checks placed a little before and after that point. The last
 * test has no device at all.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/CallLog.h"

namespace eq {
namespace {

// A scene whose loop runs a silent device, with one object carrying a source of Sounds/Half (0.5 s).
class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        // Without this the frames would not advance the device, and a clip would not reach its
        // end.
        context.loop.AddSystem(&device);
        object = context.scene.CreateGameObject("Speaker");
        source = object->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load("Sounds/Half"));
    }

    // Runs frames of 10 ms, so 0.2 s is 20 frames. Rounding matters: the float quotient can fall
    // just below a whole number, and a plain cast would then lose a frame.
    void Seconds(float seconds) { context.Frames(static_cast<int>(std::lround(seconds / 0.01f)), 0.01f); }

    // The order matters. The folder must be there before the constructor loads a clip, and the
    // device, whose address the loop holds, is declared before the context and so outlives it.
    test::SoundFolder folder;
    test::LogCapture log;
    AudioDevice device{AudioDevice::Mode::Silent};
    test::SceneContext context;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayPauseResumeAndStopAreSeenOnTheDevice) {
    ASSERT_TRUE(device.silent());
    EXPECT_FALSE(source->isPlaying());
    source->SetVolume(0.4f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(device.Voices().size(), 1u);
    const VoiceInfo voice = device.Voices()[0];
    EXPECT_EQ(voice.clip, "Sounds/Half");
    EXPECT_FLOAT_EQ(voice.volume, 0.4f);
    EXPECT_FALSE(voice.loop);
    EXPECT_FALSE(voice.oneShot);

    Seconds(0.2f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_TRUE(device.Voices()[0].paused);
    Seconds(2.0f);  // a paused clip does not run out
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(source->isPlaying());  // 0.4 s of its 0.5 s played

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.Voices().empty());
    source->Pause();  // nothing to pause: stays unpaused
    EXPECT_FALSE(source->isPaused());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndLiftsAPause) {
    source->Play();
    Seconds(0.4f);
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The restarted clip replaces the paused voice; it does not play beside it.
    EXPECT_EQ(device.Voices().size(), 1u);
    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());  // started over, so 0.1 s is still to go
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthAndALoopKeepsPlaying) {
    // At a quarter of the speed, the 0.55 s run below would count as about 0.14 s and the clip
    // would still be playing, so its end shows that the scale is ignored.
    Time::SetTimeScale(0.25f);  // sound follows unscaled time, as it does on a real device
    source->Play();
    Seconds(0.45f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.Voices().empty());

    source->SetLoop(true);
    source->Play();
    // Six full passes of the 0.5 s clip and 0.3 s of a seventh.
    Seconds(3.3f);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_TRUE(device.Voices()[0].loop);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipAndAreCounted) {
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot();
    source->PlayOneShot(AudioClip::Load("Sounds/Long"), 0.5f);
    EXPECT_EQ(device.oneShotsStarted(), 2);
    // Voices are listed in the order they started: the loop, the short shot, then the long one.
    const std::vector<VoiceInfo> voices = device.Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.25f);  // the source's volume times the shot's scale
    EXPECT_EQ(voices[2].clip, "Sounds/Long");

    Seconds(0.6f);
    EXPECT_EQ(device.Voices().size(), 2u);  // the short shot ended; the loop and the long shot go on
    // Stop ends the one-shots along with the main clip, but the count of shots started does not go
    // down.
    source->Stop();
    EXPECT_TRUE(device.Voices().empty());
    EXPECT_EQ(device.oneShotsStarted(), 2);

    // A null clip gives a warning and is not counted as a shot.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(device.oneShotsStarted(), 2);
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsAloneMakeTheSourcePlayingAndFollowItsPause) {
    source->PlayOneShot();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    source->PlayOneShot();  // a paused source stays quiet
    // A shot fired during a pause still gets a voice, which starts out paused and waits for
    // UnPause.
    EXPECT_EQ(device.Voices().size(), 2u);
    EXPECT_TRUE(device.Voices()[1].paused);
    // Twice the clip's length, yet neither shot moves on; after UnPause each still has its 0.5 s
    // to play, which the 0.6 s below covers.
    Seconds(1.0f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliesToWhatIsPlaying) {
    source->Play();
    source->PlayOneShot();
    // The first entry names its type so that the list can be deduced as pairs; the other two then
    // convert to it. Values outside 0 to 1 end at the nearer limit.
    for (const auto& [set, expected] : {std::pair{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.5f, 1.0f}}) {
        source->SetVolume(set);
        EXPECT_FLOAT_EQ(source->volume(), expected);
        // The one-shot was started without a scale of its own, so its volume equals the source's,
        // like that of the main voice.
        for (const VoiceInfo& voice : device.Voices()) EXPECT_FLOAT_EQ(voice.volume, expected) << set;
    }
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainVoiceOnly) {
    source->Play();
    source->PlayOneShot();
    source->SetClip(AudioClip::Load("Sounds/Long"));
    // What is left is the one-shot, which keeps playing the old clip.
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_TRUE(device.Voices()[0].oneShot);
    source->Play();
    // The new main voice comes after the older shot in the list, hence back().
    EXPECT_EQ(device.Voices().back().clip, "Sounds/Long");
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlaysAndNothingBreaks) {
    // The failed load yields a null clip, and setting it takes away the one from the fixture.
    source->SetClip(AudioClip::Load("Sounds/Missing"));
    EXPECT_FALSE(source->clip());
    EXPECT_EQ(log.errors.size(), 1u);
    source->Play();
    source->Pause();
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.Voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingOrDestroyingStops) {
    GameObject* music = context.scene.CreateGameObject("Music");
    auto* looped = music->AddComponent<AudioSource>();
    EXPECT_TRUE(device.Voices().empty());  // fields are set after creation, as a scene file does

    GameObject* other = context.scene.CreateGameObject("Other");
    {
        // Inside the scope the fields can be set before the source wakes, so playOnAwake is
        // already true when it is looked at. The source is checked once the scope has closed.
        Scene::BuildScope scope(context.scene);
        auto* onAwake = other->AddComponent<AudioSource>();
        onAwake->SetClip(AudioClip::Load("Sounds/Long"));
        onAwake->SetPlayOnAwake(true);
        onAwake->SetLoop(true);
    }
    auto* onAwake = other->GetComponent<AudioSource>();
    EXPECT_TRUE(onAwake->isPlaying());

    other->SetActive(false);
    EXPECT_FALSE(onAwake->isPlaying());
    other->SetActive(true);
    EXPECT_TRUE(onAwake->isPlaying());  // enabled again, it plays again

    looped->SetClip(AudioClip::Load("Sounds/Half"));
    looped->Play();
    context.scene.Destroy(music);
    context.Frames(1);
    // The long loop on the other object must survive; just the destroyed object's voice is gone.
    EXPECT_EQ(device.Voices().size(), 1u);
    EXPECT_EQ(device.Voices()[0].clip, "Sounds/Long");
}

// Uses no fixture, because the fixture would create a device. Play and PlayOneShot must then do
// nothing beyond the warning.
TEST(AudioSourceWithoutDevice, StaysSilentAndWarnsOnce) {
    test::SoundFolder folder;
    test::LogCapture log;
    test::SceneContext context;
    auto* source = context.scene.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("Sounds/Half"));
    source->Play();
    source->PlayOneShot();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LE(log.warnings.size(), 1u);  // once per run, which an earlier test may have used up
}

}  // namespace
}  // namespace eq
