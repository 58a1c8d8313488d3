/*
 * Tests how the audio manager picks clips by tag and sound set, and how game events, the saved
 * sound switch, the master volume and an application pause act on its sources. The first test
 * calls the clip lookup directly; the others build a small scene on a silent device. There a
 * loaded cohort's sound index goes to the manager, the sources take their clips from it, and the
 * device's voices show what is sounding. Tests that expect sound load a cohort first, because a
 * source has no clip to play until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/GameObject.h"
#include "feedback/AudioManager.h"
#include "feedback/SoundSource.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"

namespace {

using eq::AudioClip;
using Clips = std::vector<eq::AudioClipPtr>;

// What the device is sounding: clip paths in start order, paused ones marked.
std::vector<std::string> Sounding(const eq::AudioDevice& device) {
    // A paused voice stays in the list with a suffix, so tests can tell a pause from a stop, which
    // removes the entry.
    std::vector<std::string> clips;
    for (const eq::VoiceInfo& voice : device.Voices())
        clips.push_back(voice.clip + (voice.paused ? " (paused)" : ""));
    return clips;
}

TEST(GetSoundClip, TakesTheClipOfTheSetAndFallsBackToTheFirstClipOfTheFirstEntryWithClips) {
    eq::test::SoundFolder folder;
    const eq::AudioClipPtr half = AudioClip::Load("Sounds/Half"), longer = AudioClip::Load("Sounds/Long");
    AudioManager manager;
    // The tag "Coin" appears twice, first without clips, so the lookup has to pass over the empty
    // entry to find the second.
    manager.soundSettings = {{"Coin", {}}, {"Coin", {half, longer}}, {"Music", {longer}}};
    struct Case {
        std::string tag;
        int soundIndex;
        eq::AudioClipPtr expected;
    };
    // Index 2 is past Coin's two clips and index 1 past Music's single one, so both fall back to
    // the entry's first clip. "Jump" has no entry, and "coin" finds none because tags are
    // case-sensitive; both give null.
    for (const Case& c : {Case{"Coin", 0, half}, Case{"Coin", 1, longer}, Case{"Coin", 2, half},
                          Case{"Music", 1, longer}, Case{"Jump", 0, nullptr}, Case{"coin", 0, nullptr}}) {
        manager.soundIndex = c.soundIndex;
        EXPECT_EQ(manager.GetSoundClip(c.tag), c.expected) << c.tag << " in set " << c.soundIndex;
    }
}

// The game manager's object with the audio manager on a child and its five sources below it, two
// sound sets of test clips: set 0 is mostly Half, set 1 mostly Long.
class AudioManagerTest : public FreshSaves {
protected:
    // The clips are loaded here in the body, after the folder member that provides them has been
    // constructed. No cohort is loaded yet, so each test can still change a tag or a source before
    // clips are handed out.
    AudioManagerTest() {
        context.loop.AddSystem(&device);
        eq::GameObject* game = context.scene.CreateGameObject("Game");
        eq::GameObject* audioObject = context.scene.CreateGameObject("Audio", game->transform());
        audio = audioObject->AddComponent<AudioManager>();
        const eq::AudioClipPtr half = AudioClip::Load("Sounds/Half"), longer = AudioClip::Load("Sounds/Long");
        audio->soundSettings = {{"Music", {half, longer}},
                                {"Win", {half, longer}},
                                {"Death", {half}},
                                {"Coin", {half}},
                                {"BoxOpen", {longer}}};
        // A value other than 1 lets the volume test tell a scaled source volume from an untouched
        // one.
        audio->masterVolume = 0.5f;
        music = AddSource("Music", 0.8f, true);
        audio->backMusicSource = music;
        audio->winSound = win = AddSource("Win", 1, false);
        audio->dieObstacle = AddSource("Death", 1, false);
        audio->collectCoin = AddSource("Coin", 1, false);
        audio->openBoxSound = AddSource("BoxOpen", 1, false);
        // Only its lookup of the audio manager is wanted here, not the start-up.
        game->AddComponent<GameManager>()->SetEnabled(false);
    }

    // The tag serves both as the object's name and as the key into soundSettings. The music flag
    // also turns on looping and playOnAwake, so of these sources only the music starts by itself.
    SoundSource* AddSource(const std::string& tag, float volume, bool isMusic) {
        eq::GameObject* object = context.scene.CreateGameObject(tag, audio->transform());
        auto* engineSource = object->AddComponent<eq::AudioSource>();
        engineSource->SetVolume(volume);
        engineSource->SetLoop(isMusic);
        auto* source = object->AddComponent<SoundSource>();
        source->audioTag = tag;
        source->isMusic = source->playOnAwake = isMusic;
        return source;
    }

    // The index must be in the cohort before the event goes out, since handling that event is what
    // passes it to the manager.
    void LoadCohortWithSoundSet(int soundIndex) {
        LoadCohort().gameplay.soundIndex = soundIndex;
        State().SendOnCohortLoaded();
    }

    // Members are destroyed in reverse order: the context with its scene and loop goes first,
    // while the device its loop points to still exists, and the sound folder goes last.
    eq::test::SoundFolder folder;
    eq::AudioDevice device{eq::AudioDevice::Mode::Silent};
    eq::test::SceneContext context;
    AudioManager* audio = nullptr;
    SoundSource* music = nullptr;
    SoundSource* win = nullptr;
};

TEST_F(AudioManagerTest, TheCohortLoadGivesEverySourceItsClipAndStartsOnlyTheMusic) {
    LoadCohortWithSoundSet(1);
    EXPECT_EQ(audio->soundIndex, 1);
    // One voice only: the other sources have received clips too, but they wait for their events.
    EXPECT_EQ(Sounding(device), (std::vector<std::string>{"Sounds/Long"}));
    EXPECT_EQ(win->audioSource()->clip(), AudioClip::Load("Sounds/Long"));
    // Death lists a single clip, so set 1 falls back to it.
    EXPECT_EQ(audio->dieObstacle->audioSource()->clip(), AudioClip::Load("Sounds/Half"))
        << "one clip serves every set";

    // A debug switch of the set restarts the music with the other set's clip.
    audio->DebugChangeSounds(0);
    // A single entry also proves that the Long voice was stopped and does not play on beside the
    // new one.
    EXPECT_EQ(Sounding(device), (std::vector<std::string>{"Sounds/Half"}));
    EXPECT_EQ(win->audioSource()->clip(), AudioClip::Load("Sounds/Half"));
}

TEST_F(AudioManagerTest, TheFirstFrameSendsTheMasterVolumeToEverySourceOverItsOwnVolume) {
    LoadCohortWithSoundSet(0);
    // The master volume goes out in the first frame, not with the cohort load, so a frame has to
    // run before volumes are compared.
    context.Frames(1);
    EXPECT_FLOAT_EQ(music->audioSource()->volume(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(win->audioSource()->volume(), 0.5f);
    ASSERT_EQ(device.Voices().size(), 1u);
    // The voice carries the product as well: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(device.Voices()[0].volume, 0.4f);
}

TEST_F(AudioManagerTest, GameEventsPlayTheirSources) {
    LoadCohortWithSoundSet(0);
    // The music would otherwise be the first entry in the list compared below.
    music->Stop();
    Play().SendOnPlayerHitCoin(nullptr, false, false);
    State().SendOnLevelDie();
    Play().SendOnPlayOpeBonusSound();
    State().SendOnLevelWin();
    // No frame runs between the events, and the list is in start order: coin, death, box opening,
    // win. The third is Long because BoxOpen has no other clip.
    EXPECT_EQ(Sounding(device),
              (std::vector<std::string>{"Sounds/Half", "Sounds/Half", "Sounds/Long", "Sounds/Half"}));
}

TEST_F(AudioManagerTest, WithSoundOffAWinStaysSilentAndClosingTheWinPageStillStopsTheWinSound) {
    LoadCohortWithSoundSet(0);
    State().SendOnLevelWin();
    // Without this check the silence asserted after closing the page could pass for a sound that
    // never started.
    ASSERT_TRUE(win->IsPlaying());

    // The switch is consulted when a sound is about to start; a stop goes through regardless, and
    // the looping music is left alone.
    Saved().SetIsSoundOn(false);
    Play().SendOnCloseWinPage();
    EXPECT_FALSE(win->IsPlaying()) << "stopping ignores the switch";
    State().SendOnLevelWin();
    EXPECT_FALSE(win->IsPlaying());
    EXPECT_TRUE(music->IsPlaying()) << "switching sound off stops nothing already playing";

    Saved().SetIsSoundOn(true);
    EXPECT_FALSE(win->IsPlaying()) << "the missed win is not replayed";
}

TEST_F(AudioManagerTest, AnApplicationPausePausesWhatPlaysAndTheResumeIsGatedBySound) {
    LoadCohortWithSoundSet(0);
    context.scene.SendApplicationPause(true);
    EXPECT_TRUE(music->inPause());
    // The win source has its clip but is not playing, so the pause must not mark it; otherwise the
    // resume could start a sound that was never heard.
    EXPECT_FALSE(win->inPause()) << "only playing sources pause";
    EXPECT_EQ(Sounding(device), (std::vector<std::string>{"Sounds/Half (paused)"}));

    context.scene.SendApplicationPause(false);
    EXPECT_FALSE(music->inPause());
    EXPECT_EQ(Sounding(device), (std::vector<std::string>{"Sounds/Half"}));

    context.scene.SendApplicationPause(true);
    // The switch changes while the music is paused. The resume then clears the pause mark but does
    // not start the sound again, so the source ends up neither paused nor playing.
    Saved().SetIsSoundOn(false);
    context.scene.SendApplicationPause(false);
    EXPECT_FALSE(music->inPause());
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioManagerTest, ASourceWithoutAnEngineSourceOrWithAnUnknownTagStaysSilent) {
    // This object has no engine AudioSource, so Play, Pause and IsPlaying have nothing to act on
    // and must do nothing.
    auto* bare = context.scene.CreateGameObject("Bare")->AddComponent<SoundSource>();
    bare->playOnAwake = true;
    // The tag has to change before the cohort load, when the clip is looked up. The lookup finds
    // no entry, so the engine source keeps a null clip and the music does not start.
    music->audioTag = "Unknown";
    LoadCohortWithSoundSet(0);
    bare->Play();
    bare->Pause();
    EXPECT_FALSE(bare->IsPlaying());
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->audioSource()->clip(), nullptr);
}

TEST_F(AudioManagerTest, DestroyedSourcesAndManagersLeaveTheHubs) {
    // Counts are compared with these starting values rather than with zero, since other objects
    // may subscribe to the same hubs.
    const std::size_t indexSubscribers = Play().onChangeSoundIndex.Count();
    const std::size_t cohortSubscribers = State().onCohortLoaded.Count();
    context.scene.Destroy(audio->gameObject());
    context.Frames(1);
    // The five sources are children of the audio object and go with it, each taking its own
    // subscription to the index change along; the manager accounts for the one cohort subscription
    // below.
    EXPECT_EQ(Play().onChangeSoundIndex.Count(), indexSubscribers - 5);
    EXPECT_EQ(State().onCohortLoaded.Count(), cohortSubscribers - 1);
}

}  // namespace
