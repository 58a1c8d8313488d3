/*
 * Builds small sound files in memory, writes them under a temporary resources root and records
 * logged errors and warnings, so audio tests need none of the game's data. The byte helpers feed
 * the WAV and Ogg builders, whose results SoundFolder saves to disk. LogCapture and SoundFolder
 * each replace global state in the constructor and put it back in the destructor, so their scope
 * decides how long a test sees the replacement.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eq::test {

// Lowest byte first: 8000 (0x1F40) in 4 bytes gives 40 1F 00 00. Higher bytes of the value are
// dropped, and bytes must not exceed 8, as a shift by 64 is undefined.
inline void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutText(std::vector<std::uint8_t>& out, const char* text) {
    for (; *text; ++text) out.push_back(static_cast<std::uint8_t>(*text));
}

// A silent PCM WAV of the given length and format.
inline std::vector<std::uint8_t> MakeWav(double seconds, int rate = 8000, int channels = 1, int bits = 8) {
    // The fraction of a frame is cut off. At the defaults 0.5 s gives 4000 frames and 4000 data
    // bytes, so the RIFF size is 4036 and the whole file 4044 bytes.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels * bits / 8);
    std::vector<std::uint8_t> out;
    PutText(out, "RIFF");
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutText(out, "WAVEfmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, static_cast<std::uint64_t>(channels), 2);
    PutLittleEndian(out, static_cast<std::uint64_t>(rate), 4);
    PutLittleEndian(out, static_cast<std::uint64_t>(rate * channels * bits / 8), 4);
    PutLittleEndian(out, static_cast<std::uint64_t>(channels * bits / 8), 2);
    PutLittleEndian(out, static_cast<std::uint64_t>(bits), 2);
    PutText(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    // 8-bit PCM is unsigned with its midpoint at 128, while wider samples are signed, so their
    // silence is 0.
    out.resize(out.size() + dataBytes, bits == 8 ? 128 : 0);
    return out;
}

// The page headers of an Ogg Vorbis stream: an identification page, then one page per granule
// given (-1 for a page on which no packet ends). Enough to measure; not decodable.
inline std::vector<std::uint8_t> MakeOggHeaders(std::uint32_t rate,
                                                const std::vector<std::int64_t>& granules) {
    std::vector<std::uint8_t> out;
    auto page = [&out](std::int64_t granule, const std::vector<std::uint8_t>& body) {
        PutText(out, "OggS");
        out.push_back(0);  // version
        out.push_back(0);  // flags
        // A granule of -1 becomes eight FF bytes, the Ogg mark for a page on which no packet ends.
        PutLittleEndian(out, static_cast<std::uint64_t>(granule), 8);
        PutLittleEndian(out, 1, 4);  // serial
        PutLittleEndian(out, 0, 4);  // sequence
        PutLittleEndian(out, 0, 4);  // checksum
        // One segment, whose length is the next byte. A body must stay below 255 bytes, since a
        // segment of 255 says the packet goes on.
        out.push_back(1);
        out.push_back(static_cast<std::uint8_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    };
    std::vector<std::uint8_t> identification{1};
    PutText(identification, "vorbis");
    PutLittleEndian(identification, 0, 4);  // version
    identification.push_back(1);            // channels
    PutLittleEndian(identification, rate, 4);
    // The fields so far take 16 bytes; zeros fill the rest of the 30 that a Vorbis identification
    // header has.
    identification.resize(30, 0);
    page(0, identification);
    for (std::int64_t granule : granules) page(granule, {0});
    return out;
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this, which is why copying is deleted. Nested captures must end in
        // reverse order, or an outer one's sink would be put back after it has gone.
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    Log::Sink previous_;
};

// A private resources root with a few sounds, in place of the game's roots while alive:
// Sounds/Half (0.5 s), Sounds/Long (2 s), Sounds/Tune.ogg (1.5 s, headers only) and Sounds/Broken.
class SoundFolder {
public:
    SoundFolder()
        : root_(std::filesystem::temp_directory_path() / ("eq_audio_test_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "Sounds");
        Write("Sounds/Half.wav", MakeWav(0.5));
        Write("Sounds/Long.wav", MakeWav(2.0));
        // 66150 samples at 44100 per second make the 1.5 s; the -1 page before it carries no
        // position to measure by.
        Write("Sounds/Tune.ogg", MakeOggHeaders(44100, {-1, 66150}));
        Write("Sounds/Broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'});
        // Must come before SetRoot, which replaces the list being saved.
        savedRoots_ = Resources::Roots();
        Resources::SetRoot(root_);
    }
    ~SoundFolder() {
        // SetRoot starts the list afresh and AddRoot appends the others in their old order.
        // front() needs at least one saved root.
        Resources::SetRoot(savedRoots_.front());
        for (std::size_t i = 1; i < savedRoots_.size(); ++i) Resources::AddRoot(savedRoots_[i]);
        // With an error code, a failed removal is reported there instead of thrown out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    // The directory must already exist. The temporary stream closes at the end of the statement,
    // so the bytes are written out before the caller goes on.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(root_ / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace eq::test
