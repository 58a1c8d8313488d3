#pragma once
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMap.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eq {

// Sound through SDL2_mixer on SDL's default output device. A looping voice is music: it streams
// from its file through the mixer's one music stream, so it is never decoded whole. Every other
// voice, and a second loop while the stream is taken, plays on a mixer channel of its own from the
// clip's samples, decoded at the clip's first play and kept.
class MixerBackend final : public AudioBackend {
public:
    // Opens the default device, loading SDL2_mixer the first time; nothing when the library cannot be
    // loaded or SDL has no usable device. SDL's "dummy" and "disk" drivers count as no device unless
    // `anyDriver` (tests drive the real mixer on the dummy driver).
    static std::unique_ptr<MixerBackend> Open(bool anyDriver);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    std::string_view name() const override { return "SDL_mixer"; }
    bool silent() const override { return false; }

    bool Begin(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) override;
    void End(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool Finished(VoiceId voice) const override;

private:
    MixerBackend() = default;
    Mix_Chunk* Chunk(const AudioClipPtr& clip);
    bool BeginMusic(VoiceId voice, const AudioClipPtr& clip, float volume);
    bool BeginChunk(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop);
    // The channel still playing this voice, or -1 once the mixer has finished it or given it away.
    int ChannelOf(VoiceId voice) const;
    bool IsMusic(VoiceId voice) const { return voice != 0 && voice == musicVoice_; }
    // Logs the mixer's error for a clip once and never tries it again.
    void GiveUp(const AudioClipPtr& clip);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };
    // Holding the clip keeps its address from being reused by another clip while cached here.
    std::map<AudioClipPtr, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::set<AudioClipPtr> undecodable_;
    VoiceMap<VoiceId, int> channels_;
    std::vector<VoiceId> channelOwners_;
    std::unique_ptr<_Mix_Music, MusicDeleter> music_;
    VoiceId musicVoice_ = 0;  // the voice on the music stream; 0 while it is free
};

}  // namespace eq
