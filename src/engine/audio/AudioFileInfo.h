#pragma once
#include <istream>
#include <optional>
#include <string>

namespace eq {

enum class AudioFormat { Wav, Ogg };

struct AudioFileInfo {
    AudioFormat format = AudioFormat::Wav;
    float length = 0;  // seconds
};

// Tells a WAV from an Ogg Vorbis file by its first bytes and measures how long it plays from its
// headers alone, without decoding a sample or reading the sound data: the silent backend needs a
// clip's length to know when it ends. Nothing, with the reason in `error`, when the file is
// neither, is damaged, or is a WAV in a compressed encoding.
std::optional<AudioFileInfo> ReadAudioFileInfo(std::istream& file, std::string& error);

}  // namespace eq
