/*
 * Feeds byte images of WAV and Ogg files to ReadAudioFileInfo and checks the format and length it
 * reports, or the reason it gives for refusing. Small helpers take a well-formed file and alter
 * one thing, such as the encoding, the chunk order or the size. They work at fixed byte offsets,
 * so they depend on the header layout that MakeWav and MakeOggHeaders write.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AudioTestSupport.h"
#include "engine/audio/AudioFileInfo.h"

namespace eq {
namespace {

using test::MakeOggHeaders;
using test::MakeWav;

std::optional<AudioFileInfo> Read(const std::vector<std::uint8_t>& bytes, std::string& error) {
    // Built from a range, so zero bytes inside the file do not end the string early.
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    return ReadAudioFileInfo(file, error);
}

std::vector<std::uint8_t> WithEncoding(std::vector<std::uint8_t> wav, std::uint8_t encoding) {
    // Low byte of the WAV format tag: 1 is PCM, 2 is Microsoft ADPCM and 3 is IEEE float.
    wav[20] = encoding;
    return wav;
}

// An odd-sized chunk, padded to an even size, ahead of the format chunk, as tagging tools write.
std::vector<std::uint8_t> WithChunkFirst(std::vector<std::uint8_t> wav) {
    // The chunk declares 3 bytes but takes up 8 + 3 + 1 = 12. A reader that skips just the
    // declared size lands on the padding byte and misses the format chunk.
    const std::vector<std::uint8_t> chunk{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just past "RIFF", the size and "WAVE", where the first chunk begins.
    wav.insert(wav.begin() + 12, chunk.begin(), chunk.end());
    return wav;
}

std::vector<std::uint8_t> CutTo(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(AudioFileInfo, MeasuresWavAndOggLengthsWhateverTheFormat) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        AudioFormat format;
        // In seconds. For Ogg it is the last valid page position over the sample rate: 96000 /
        // 48000 = 2.0. For the cut WAV, 4000 of the 8000 sample bytes remain after the 44-byte
        // header, so 1.0 s becomes 0.5 s.
        float length;
    } cases[] = {
        {"8-bit mono 8 kHz", MakeWav(0.5, 8000, 1, 8), AudioFormat::Wav, 0.5f},
        {"16-bit stereo 44.1 kHz", MakeWav(1.25, 44100, 2, 16), AudioFormat::Wav, 1.25f},
        {"empty WAV", MakeWav(0.0), AudioFormat::Wav, 0.0f},
        {"32-bit float", WithEncoding(MakeWav(0.75, 8000, 2, 32), 3), AudioFormat::Wav, 0.75f},
        {"a chunk before the format", WithChunkFirst(MakeWav(0.5)), AudioFormat::Wav, 0.5f},
        // What plays of a data chunk cut short is what is there.
        {"samples cut short", CutTo(MakeWav(1.0), 44 + 4000), AudioFormat::Wav, 0.5f},
        {"Ogg, length on the last page", MakeOggHeaders(48000, {-1, 24000, 96000}), AudioFormat::Ogg, 2.0f},
        // A last page on which no packet ends carries -1; the length is the page before it.
        {"Ogg ending on an open page", MakeOggHeaders(44100, {44100, -1}), AudioFormat::Ogg, 1.0f},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<AudioFileInfo> info = Read(c.bytes, error);
        ASSERT_TRUE(info) << c.name << ": " << error;
        EXPECT_EQ(info->format, c.format) << c.name;
        EXPECT_NEAR(info->length, c.length, 1e-4) << c.name;
    }
}

TEST(AudioFileInfo, RefusesDamagedAndForeignFilesWithAReason) {
    std::vector<std::uint8_t> truncatedOgg = MakeOggHeaders(44100, {44100});
    // One byte less leaves the last page shorter than its header says.
    truncatedOgg.pop_back();
    std::vector<std::uint8_t> trailingJunk = MakeOggHeaders(44100, {44100});
    trailingJunk.insert(trailingJunk.end(), {'j', 'u', 'n', 'k'});
    std::vector<std::uint8_t> notVorbis = MakeOggHeaders(44100, {44100});
    // The page header takes 27 bytes and its one-entry segment table 1; the packet type is byte
    // 28, so the name starts at 29.
    notVorbis[29] = 'X';  // "vorbis" becomes "Xorbis"
    std::vector<std::uint8_t> truncatedWav = MakeWav(0.5);
    // Ends inside the format chunk, which runs from byte 12 to 36. The 36-byte case below keeps
    // that chunk whole but has no data chunk.
    truncatedWav.resize(30);

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated WAV header", truncatedWav},
        {"WAV without samples", CutTo(MakeWav(0.5), 36)},
        {"ADPCM WAV", WithEncoding(MakeWav(0.5), 2)},
        {"truncated Ogg page", truncatedOgg},
        {"junk after the last Ogg page", trailingJunk},
        {"Ogg that is not Vorbis", notVorbis},
        {"Ogg without a sample rate", MakeOggHeaders(0, {44100})},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by the previous file cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Read(c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace eq
