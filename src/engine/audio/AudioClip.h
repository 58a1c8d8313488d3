#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioFileInfo.h"

namespace eq {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound file by resource path. Clips are loaded once and shared; a backend decodes the bytes
// into whatever it plays from.
class AudioClip {
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // "Sounds/Coin" is Sounds/Coin.wav or Sounds/Coin.ogg in the first resource root that has one.
    // Nothing, with the error logged once per path, when the path is refused, the file is missing or
    // it is not a readable WAV or Ogg Vorbis file; callers then stay silent.
    static AudioClipPtr Load(std::string_view path);
    // Forgets every clip; a change of resource roots does this by itself.
    static void ClearCache();

    AudioClip(std::string path, AudioFileInfo info, std::vector<std::uint8_t> bytes)
        : path_(std::move(path)), info_(info), bytes_(std::move(bytes)) {}

    const std::string& path() const { return path_; }
    AudioFormat format() const { return info_.format; }
    float length() const { return info_.length; }  // seconds
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    std::string path_;
    AudioFileInfo info_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace eq
