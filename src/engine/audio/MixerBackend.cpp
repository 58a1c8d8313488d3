/*
 * Plays voices through SDL2_mixer, reached by the function table from MixerLibrary. Open must
 * succeed before anything else, and the destructor undoes its steps. Begin sends a loop to the
 * single music stream when that is free and everything else to a mixer channel, and End,
 * SetPaused, SetVolume and Finished make the same split through IsMusic. Channels are tracked both
 * ways, voice to channel and channel to latest voice, because the mixer hands a channel on as soon
 * as its sound ends.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace eq {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: low latency without crackle
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 128;

// Maps 0..1 onto the mixer's integer scale, whose top is 128: 0.5 gives 64, and anything above 1
// still gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A null name, which SDL gives when no driver is running, counts as not deviceless and must be
// tested before the string_view is built.
bool IsDeviceless(const char* driver) {
    return driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "disk");
}

// A backend exists only once the library has loaded, and the library stays loaded.
const MixerLibrary& Mix() {
    return *MixerLibrary::Get();
}

}  // namespace

void MixerBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix().FreeChunk(chunk);
}

void MixerBackend::MusicDeleter::operator()(Mix_Music* music) const {
    Mix().FreeMusic(music);
}

// Each failure after SDL_InitSubSystem has to quit the subsystem itself, since the destructor that
// otherwise does so needs a finished backend.
std::unique_ptr<MixerBackend> MixerBackend::Open(bool anyDriver) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no audio driver (") + SDL_GetError() + "); sound is silent");
        return nullptr;
    }
    if (!anyDriver && IsDeviceless(SDL_GetCurrentAudioDriver())) {
        Log::Info(std::string("Audio: SDL's \"") + SDL_GetCurrentAudioDriver() +
                  "\" driver has no device; sound is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const MixerLibrary* mix = MixerLibrary::Get();
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (mix->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        Log::Info(std::string("Audio: cannot open the audio device (") + Mix_GetError() +
                  "); sound is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Init returns the decoders now ready as bits, so the Ogg bit is tested by itself; without it
    // the backend still opens.
    if ((mix->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("Audio: no Ogg Vorbis decoder (") + Mix_GetError() +
                     "); only WAV clips play");
    std::unique_ptr<MixerBackend> backend(new MixerBackend());
    // Sized by the number of channels the mixer reports, so a channel number can index it
    // directly; 0 means no voice has used that channel yet.
    backend->channelOwners_.assign(static_cast<std::size_t>(mix->AllocateChannels(kFirstChannels)), 0);
    Log::Info(std::string("Audio: SDL_mixer on the \"") + SDL_GetCurrentAudioDriver() + "\" driver");
    return backend;
}

// Everything is halted and freed while the mixer is still open. Left to the members' own
// destructors, music and chunks would be freed after CloseAudio and Quit.
MixerBackend::~MixerBackend() {
    Mix().HaltChannel(-1);
    music_.reset();
    chunks_.clear();  // chunks are freed before the device they were converted for closes
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Begin checks this set first, so a clip that failed on either route, music or channel, is refused
// without touching its file again.
void MixerBackend::GiveUp(const AudioClipPtr& clip) {
    Log::Error("Sound \"" + clip->path() + "\": cannot decode it (" + Mix_GetError() + ")");
    undecodable_.insert(clip);
}

Mix_Chunk* MixerBackend::Chunk(const AudioClipPtr& clip) {
    if (const auto found = chunks_.find(clip); found != chunks_.end()) return found->second.get();
    // The final 1 hands the opened file to the mixer, which closes it whether or not decoding
    // works. A file that cannot be opened arrives as null and ends in GiveUp too.
    Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(clip->file().c_str(), "rb"), 1);
    if (chunk)
        chunks_.emplace(clip, chunk);
    else
        GiveUp(clip);
    return chunk;
}

bool MixerBackend::Begin(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) {
    if (undecodable_.contains(clip)) return false;
    if (loop && musicVoice_ == 0) return BeginMusic(voice, clip, volume);
    return BeginChunk(voice, clip, volume, loop);
}

// The loop count -1 repeats without end, so the stream stays taken until End clears musicVoice_.
// That is set last, so a failed start leaves the stream free for the next loop.
bool MixerBackend::BeginMusic(VoiceId voice, const AudioClipPtr& clip, float volume) {
    music_.reset(Mix().LoadMUS(clip->file().c_str()));
    if (!music_ || Mix().PlayMusic(music_.get(), -1) != 0) {
        music_.reset();
        GiveUp(clip);
        return false;
    }
    Mix().VolumeMusic(MixerVolume(volume));
    musicVoice_ = voice;
    return true;
}

bool MixerBackend::BeginChunk(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    // The first -1 asks for any free channel, the loop count is -1 for endless or 0 for a single
    // pass, and the last -1 sets no time limit.
    int channel = Mix().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    // Growth goes from 32 to 64 to 128 channels; at 128 the test fails and the sound is refused
    // with a warning. Owners already recorded keep their places.
    if (channel < 0 && channelOwners_.size() < kMostChannels) {
        // Every channel is busy: double them once rather than drop the sound.
        channelOwners_.resize(
            static_cast<std::size_t>(Mix().AllocateChannels(static_cast<int>(channelOwners_.size()) * 2)), 0);
        channel = Mix().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0) {
        Log::Warning("Sound \"" + clip->path() + "\": no free mixer channel (" + Mix_GetError() + ")");
        return false;
    }
    Mix().Volume(channel, MixerVolume(volume));
    channels_[voice] = channel;
    channelOwners_[static_cast<std::size_t>(channel)] = voice;
    return true;
}

// If voice 5 ended on channel 3 and voice 9 now plays there, channels_ still maps 5 to 3 but the
// owner is 9, so voice 5 gets -1 instead of control over another voice's sound.
int MixerBackend::ChannelOf(VoiceId voice) const {
    const auto found = channels_.find(voice);
    if (found == channels_.end()) return -1;
    const int channel = found->second;
    // The mixer reuses a channel once its sound ends, so a channel belongs to its latest voice only.
    if (channelOwners_[static_cast<std::size_t>(channel)] != voice || Mix().Playing(channel) == 0) return -1;
    return channel;
}

// A voice whose channel has passed to another halts nothing, but its entry in channels_ is still
// erased; entries stay there until End.
void MixerBackend::End(VoiceId voice) {
    if (IsMusic(voice)) {
        Mix().HaltMusic();
        music_.reset();
        musicVoice_ = 0;
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) Mix().HaltChannel(channel);
    channels_.erase(voice);
}

void MixerBackend::SetPaused(VoiceId voice, bool paused) {
    if (IsMusic(voice)) {
        if (paused)
            Mix().PauseMusic();
        else
            Mix().ResumeMusic();
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused)
        Mix().Pause(channel);
    else
        Mix().Resume(channel);
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
    if (IsMusic(voice))
        Mix().VolumeMusic(MixerVolume(volume));
    else if (const int channel = ChannelOf(voice); channel >= 0)
        Mix().Volume(channel, MixerVolume(volume));
}

// The mixer counts paused music and paused channels as playing, so a paused voice is not finished.
bool MixerBackend::Finished(VoiceId voice) const {
    if (IsMusic(voice)) return Mix().PlayingMusic() == 0;
    return ChannelOf(voice) < 0;
}

}  // namespace eq
