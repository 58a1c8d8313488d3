#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioFileInfo.h"

namespace eq {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound file by resource path. Clips are loaded once and shared. Loading reads only the file's
// headers; a backend that makes sound decodes or streams the file itself when the clip first plays.
class AudioClip {
public:
    // "Sounds/Coin" is Sounds/Coin.wav or Sounds/Coin.ogg in the first resource root that has one.
    // Nothing, with the error logged once per path, when the path is refused, the file is missing or
    // it is not a readable WAV or Ogg Vorbis file; callers then stay silent.
    static AudioClipPtr Load(std::string_view path);
    // Forgets every clip; a change of resource roots does this by itself.
    static void ClearCache();

    AudioClip(std::string path, std::filesystem::path file, AudioFileInfo info)
        : path_(std::move(path)), file_(std::move(file)), info_(info) {}

    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    AudioFormat format() const { return info_.format; }
    float length() const { return info_.length; }  // seconds

private:
    std::string path_;
    std::filesystem::path file_;
    AudioFileInfo info_;
};

}  // namespace eq
