#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eq {

// Sound through SDL2_mixer on SDL's default output device: one mixer channel per voice.
class MixerBackend final : public AudioBackend {
public:
    // Opens the default device; nothing when SDL has no usable one. SDL's "dummy" and "disk" drivers
    // count as no device unless `anyDriver` (tests drive the real mixer on the dummy driver).
    static std::unique_ptr<MixerBackend> Open(bool anyDriver);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    std::string_view name() const override { return "SDL_mixer"; }
    bool silent() const override { return false; }

    void Prepare(const AudioClipPtr& clip) override { Chunk(clip); }
    bool Begin(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) override;
    void End(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool Finished(VoiceId voice) const override;

private:
    MixerBackend() = default;
    Mix_Chunk* Chunk(const AudioClipPtr& clip);
    // The channel still playing this voice, or -1 once the mixer has finished it or given it away.
    int ChannelOf(VoiceId voice) const;

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    // Holding the clip keeps its address from being reused by another clip while cached here.
    // An undecodable clip is kept as a null chunk, so its error is logged once.
    std::map<AudioClipPtr, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::map<VoiceId, int> channels_;
    std::vector<VoiceId> channelOwners_;
};

}  // namespace eq
