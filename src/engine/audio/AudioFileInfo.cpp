#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace eq {
namespace {

// Random reads of a file of known size; a read past its end fails instead of coming up short.
class FileReader {
public:
    explicit FileReader(std::istream& file) : file_(file) {
        file_.seekg(0, std::ios::end);
        const std::streamoff end = file_.tellg();
        size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    std::uint64_t size() const { return size_; }
    bool Read(std::uint64_t at, std::span<std::uint8_t> out) {
        if (at > size_ || out.size() > size_ - at) return false;
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(at));
        file_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return static_cast<bool>(file_);
    }

private:
    std::istream& file_;
    std::uint64_t size_ = 0;
};

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    const std::size_t size = std::strlen(tag);
    return bytes.size() >= at + size && std::memcmp(bytes.data() + at, tag, size) == 0;
}

std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// A RIFF file is a chain of chunks, each an id, a little-endian size and a body padded to an even
// size; "fmt " holds the sample format and "data" the samples.
std::optional<AudioFileInfo> WavInfo(FileReader& file, std::string& error) {
    constexpr std::uint16_t kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;
    std::array<std::uint8_t, 26> format{};  // the format fields, then an extensible format's sub-format
    bool hasFormat = false;
    std::optional<std::uint64_t> dataBytes;
    std::uint64_t at = 12;
    std::array<std::uint8_t, 8> header{};
    while (!(hasFormat && dataBytes) && file.Read(at, header)) {
        const std::uint64_t size = ReadLittleEndian(header, 4, 4);
        const std::uint64_t body = at + header.size();
        if (HasTag(header, 0, "fmt ")) {
            if (size < 16 || !file.Read(body, std::span(format).first(size >= 26 ? 26 : 16))) {
                error = "damaged WAV: truncated format chunk";
                return std::nullopt;
            }
            hasFormat = true;
        } else if (HasTag(header, 0, "data")) {
            // A data chunk cut short by the file's end plays what is there.
            dataBytes = std::min(size, file.size() - body);
        }
        at = body + size + (size & 1);
    }
    if (!hasFormat || !dataBytes) {
        error = hasFormat ? "damaged WAV: no data chunk" : "damaged WAV: no format chunk";
        return std::nullopt;
    }
    auto encoding = static_cast<std::uint16_t>(ReadLittleEndian(format, 0, 2));
    if (encoding == kExtensible) encoding = static_cast<std::uint16_t>(ReadLittleEndian(format, 24, 2));
    if (encoding != kPcm && encoding != kFloat && encoding != kALaw && encoding != kMuLaw) {
        error = "WAV in encoding " + std::to_string(encoding) + ", which is not uncompressed";
        return std::nullopt;
    }
    const std::uint64_t channels = ReadLittleEndian(format, 2, 2);
    const std::uint64_t rate = ReadLittleEndian(format, 4, 4);
    const std::uint64_t bits = ReadLittleEndian(format, 14, 2);
    const std::uint64_t frameBytes = (bits + 7) / 8 * channels;
    if (frameBytes == 0 || rate == 0) {
        error = "WAV without a usable sample format";
        return std::nullopt;
    }
    return AudioFileInfo{AudioFormat::Wav,
                         static_cast<float>(static_cast<double>(*dataBytes / frameBytes) / rate)};
}

// An Ogg stream is a chain of pages. The first carries the Vorbis identification header with the
// sample rate; the granule position of the last page is the number of samples in the stream. Only
// the page headers are read; the bodies are skipped.
std::optional<AudioFileInfo> OggInfo(FileReader& file, std::string& error) {
    constexpr std::size_t kPageHeader = 27;
    std::uint64_t sampleRate = 0;
    std::int64_t lastGranule = -1;
    std::uint64_t at = 0;
    std::array<std::uint8_t, kPageHeader + 255> header{};
    while (at < file.size()) {
        const std::span<std::uint8_t> fixed = std::span(header).first(kPageHeader);
        if (!file.Read(at, fixed) || !HasTag(header, 0, "OggS")) {
            error = "damaged Ogg: broken page at byte " + std::to_string(at);
            return std::nullopt;
        }
        const std::size_t segments = header[26];
        if (!file.Read(at + kPageHeader, std::span(header).subspan(kPageHeader, segments))) {
            error = "damaged Ogg: truncated page header";
            return std::nullopt;
        }
        std::uint64_t bodySize = 0;
        for (std::size_t i = 0; i < segments; ++i) bodySize += header[kPageHeader + i];
        const std::uint64_t body = at + kPageHeader + segments;
        if (file.size() - body < bodySize) {
            error = "damaged Ogg: truncated page";
            return std::nullopt;
        }
        if (at == 0) {
            // 0x01 "vorbis", a 4-byte version, 1 byte of channels, then the 4-byte sample rate.
            std::array<std::uint8_t, 16> identification{};
            if (bodySize < identification.size() || !file.Read(body, identification) ||
                identification[0] != 1 || !HasTag(identification, 1, "vorbis")) {
                error = "Ogg stream that is not Vorbis";
                return std::nullopt;
            }
            sampleRate = ReadLittleEndian(identification, 12, 4);
        }
        const auto granule = static_cast<std::int64_t>(ReadLittleEndian(header, 6, 8));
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

std::optional<AudioFileInfo> ReadAudioFileInfo(std::istream& stream, std::string& error) {
    FileReader file(stream);
    std::array<std::uint8_t, 12> buffer{};
    const std::span<std::uint8_t> start = std::span(buffer).first(std::min<std::uint64_t>(12, file.size()));
    file.Read(0, start);
    if (HasTag(start, 0, "RIFF") && HasTag(start, 8, "WAVE")) return WavInfo(file, error);
    if (HasTag(start, 0, "OggS")) return OggInfo(file, error);
    error = "not a WAV or Ogg Vorbis file";
    return std::nullopt;
}

}  // namespace eq
