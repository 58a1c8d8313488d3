/*
 * Follows an AudioSource from a JSON template on disk through Instantiate to a voice on a silent
 * device, then copies the live object and checks that the copy has the same fields and a voice of
 * its own.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace eq {
namespace {

TEST(AudioSourceTemplate, ASceneFileBuildsAPlayingSourceAndACopyKeepsItsFields) {
    // The template names its component by the string "AudioSource", so the type has to be
    // registered before the file is loaded.
    RegisterAudioComponents();
    test::SoundFolder folder;
    test::LogCapture log;
    const std::string speaker =
        R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Sounds/Long", "volume": 0.6,
             "loop": true, "playOnAwake": true}]})";
    folder.Write("Speaker.json", {speaker.begin(), speaker.end()});
    // Must exist before Instantiate, since playOnAwake starts a voice at once. Declared ahead of
    // the scene, it is also destroyed after it.
    AudioDevice device(AudioDevice::Mode::Silent);
    Scene scene;

    const Template* music = Resources::Load<Template>("Speaker");
    ASSERT_NE(music, nullptr);
    auto* source = Instantiate<AudioSource>(*music);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_EQ(device.Voices()[0].clip, "Sounds/Long");
    EXPECT_FLOAT_EQ(device.Voices()[0].volume, 0.6f);
    EXPECT_TRUE(device.Voices()[0].loop);

    // A copy gets the fields, not the state: it starts its own voice because of playOnAwake.
    GameObject* copy = Instantiate(*source->gameObject());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_FLOAT_EQ(copied->volume(), 0.6f);
    // The original's voice goes on, so the copy's voice makes two.
    EXPECT_EQ(device.Voices().size(), 2u);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace eq
