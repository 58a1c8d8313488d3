#include "engine/audio/AudioFileInfo.h"

#include <SDL.h>

#include <climits>
#include <cstring>

namespace eq {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    const std::size_t size = std::strlen(tag);
    return bytes.size() >= at + size && std::memcmp(bytes.data() + at, tag, size) == 0;
}

std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::optional<AudioFileInfo> WavInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() > INT_MAX) {
        error = "WAV too large";
        return std::nullopt;
    }
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(stream, 1, &format, &samples, &length)) {
        error = std::string("damaged WAV: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_FreeWAV(samples);
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (frameBytes <= 0 || format.freq <= 0) {
        error = "WAV without a usable sample format";
        return std::nullopt;
    }
    return AudioFileInfo{AudioFormat::Wav,
                         static_cast<float>(length / frameBytes) / static_cast<float>(format.freq)};
}

// An Ogg stream is a chain of pages. The first carries the Vorbis identification header with the
// sample rate; the granule position of the last page is the number of samples in the stream.
std::optional<AudioFileInfo> OggInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    constexpr std::size_t kPageHeader = 27;
    std::uint64_t sampleRate = 0;
    std::int64_t lastGranule = -1;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (!StartsWith(bytes, at, "OggS") || bytes.size() < at + kPageHeader) {
            error = "damaged Ogg: broken page at byte " + std::to_string(at);
            return std::nullopt;
        }
        const std::size_t segments = bytes[at + 26];
        if (bytes.size() < at + kPageHeader + segments) {
            error = "damaged Ogg: truncated page header";
            return std::nullopt;
        }
        std::size_t bodySize = 0;
        for (std::size_t i = 0; i < segments; ++i) bodySize += bytes[at + kPageHeader + i];
        const std::size_t body = at + kPageHeader + segments;
        if (bytes.size() < body + bodySize) {
            error = "damaged Ogg: truncated page";
            return std::nullopt;
        }
        if (at == 0) {
            // 0x01 "vorbis", a 4-byte version, 1 byte of channels, then the 4-byte sample rate.
            if (bodySize < 16 || bytes[body] != 1 || !StartsWith(bytes, body + 1, "vorbis")) {
                error = "Ogg stream that is not Vorbis";
                return std::nullopt;
            }
            sampleRate = ReadLittleEndian(bytes, body + 12, 4);
        }
        const auto granule = static_cast<std::int64_t>(ReadLittleEndian(bytes, at + 6, 8));
        if (granule >= 0) lastGranule = granule;  // -1 marks a page on which no packet ends
        at = body + bodySize;
    }
    if (sampleRate == 0 || lastGranule < 0) {
        error = "damaged Ogg: no sample rate or no length";
        return std::nullopt;
    }
    return AudioFileInfo{AudioFormat::Ogg, static_cast<float>(static_cast<double>(lastGranule) / sampleRate)};
}

}  // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return WavInfo(bytes, error);
    if (StartsWith(bytes, 0, "OggS")) return OggInfo(bytes, error);
    error = "not a WAV or Ogg Vorbis file";
    return std::nullopt;
}

}  // namespace eq
