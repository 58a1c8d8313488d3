#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eq {

enum class AudioFormat { Wav, Ogg };

struct AudioFileInfo {
    AudioFormat format = AudioFormat::Wav;
    float length = 0;  // seconds
};

// Tells a WAV from an Ogg Vorbis file by its first bytes and measures how long it plays, without an
// audio device: the silent backend needs a clip's length to know when it ends. Nothing, with the
// reason in `error`, when the bytes are neither or are damaged.
std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace eq
