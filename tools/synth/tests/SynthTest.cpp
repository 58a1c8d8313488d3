/*
 * Tests that pin down the synthesizer from its output format up to its finished clips. The early
 * cases feed small hand-worked inputs to the WAV encoder, the track mixer and the score and chord
 * parsers, and compare exact numbers. The last renders the whole catalogue and holds each clip to
 * general rules on level, finiteness and repeatability. The cases share no state, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "Catalogue.h"
#include "Score.h"
#include "Track.h"
#include "Wav.h"

namespace synth {
namespace {

// Little-endian read with no bounds check, so at + 3 must lie inside the vector. The top byte is
// widened to unsigned first because shifting it by 24 as an int could reach the sign bit.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(Wav, HeaderDescribesMono16BitPcmAndItsData) {
    const float samples[] = {0.0f, 1.0f, -1.0f};
    const std::vector<std::uint8_t> bytes = EncodeWav(samples);
    // A 44-byte header plus three 2-byte samples. This must be an ASSERT, since the fixed offsets
    // below would read past a shorter buffer.
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(ReadU32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // Two 16-bit fields are read at once: the low half is the field at 20, the high half the one
    // at 22.
    EXPECT_EQ(ReadU32(bytes, 20) & 0xFFFF, 1u);  // PCM
    EXPECT_EQ(ReadU32(bytes, 20) >> 16, 1u);     // mono
    EXPECT_EQ(ReadU32(bytes, 24), 44100u);
    EXPECT_EQ(ReadU32(bytes, 32) >> 16, 16u);  // bits per sample
    EXPECT_EQ(ReadU32(bytes, 40), 6u);
    EXPECT_EQ(bytes[46], 0xFF);  // 32767, little-endian
    EXPECT_EQ(bytes[47], 0x7F);
}

TEST(Wav, SamplesRoundAndClampInsteadOfWrapping) {
    // 0.5 * 32767 is 16383.5, which rounds away from zero to 16384. The negative limit is -32767,
    // not -32768, which keeps the range symmetric.
    const struct {
        float in;
        std::int16_t out;
    } cases[] = {{0.0f, 0},
                 {0.5f, 16384},
                 {-0.5f, -16384},
                 {1.0f, 32767},
                 {1.7f, 32767},
                 {-3.0f, -32767},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 32767}};
    for (const auto& c : cases) EXPECT_EQ(ToPcm16(c.in), c.out) << c.in;
}

TEST(Track, LoopingTrackWrapsATailOntoItsStartAndKeepsItsLength) {
    Track loop(1.0, true);
    const Voice voice{.envelope = {.attack = 0.001f, .decay = 0.01f, .sustain = 1.0f, .release = 0.01f}};
    loop.Play(voice, {.start = 0.9, .length = 0.3f, .midi = 69});
    ASSERT_EQ(loop.samples().size(), 44100u);
    const auto loudest = [&](std::size_t from, std::size_t to) {
        float peak = 0;
        for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(loop.samples()[i]));
        return peak;
    };
    EXPECT_GT(loudest(0, 4410), 0.1f);       // the 0.2 s past the end sounds at the start
    // The note starts at sample 39690 and its tail wraps to about 0.21 s, so 0.25 s to 0.8 s must
    // stay untouched, hence exact zero.
    EXPECT_EQ(loudest(11025, 35280), 0.0f);  // and nowhere else

    Track oneShot(0, false);
    oneShot.Play(voice, {.start = 0.9, .length = 0.3f, .midi = 69});
    EXPECT_GE(oneShot.samples().size(), static_cast<std::size_t>(1.2 * kSampleRate));
}

TEST(Score, ParsesNotesRestsAndChordDegrees) {
    // Rests add time but no note: six tokens give five notes, and 8+8+2+2+4+8 makes 32.
    const ScoreResult score = ParseScore("C4:8 -:8 | Bb3:2 F#5:2 R:4 T:8");
    ASSERT_TRUE(score.error.empty()) << score.error;
    EXPECT_EQ(score.totalSixteenths, 32);
    ASSERT_EQ(score.notes.size(), 5u);
    EXPECT_EQ(score.notes[0].midi, 60);
    EXPECT_EQ(score.notes[1].midi, 58);
    EXPECT_EQ(score.notes[1].startSixteenth, 16);
    EXPECT_EQ(score.notes[2].midi, 78);
    EXPECT_EQ(score.notes[3].degree, 'R');
    EXPECT_EQ(score.notes[4].startSixteenth, 24);

    EXPECT_EQ(DegreeOffset(*ParseChord("Am"), 'T'), 3);
    EXPECT_EQ(DegreeOffset(*ParseChord("F#"), 'T'), 4);
    EXPECT_EQ(ParseChord("F#")->rootClass, 6);
}

TEST(Score, RejectsMalformedLines) {
    for (const char* bad : {"C4", "H4:2", "C4:0", "C4:x", "C9:1", "C4:3 | D4:1", "Cm4:2"})
        EXPECT_FALSE(ParseScore(bad).error.empty()) << bad;
    for (const char* bad : {"", "H", "Cmaj", "c"}) EXPECT_FALSE(ParseChord(bad)) << bad;
}

// Every set must offer every name, or switching sets would leave a sound without its clip. Each
// clip is rendered twice: the build must give the same bytes every time.
TEST(Catalogue, BothSetsOfferTheSameNamedClipsAndEveryClipRendersCleanlyAndTheSameEachTime) {
    std::set<std::string> first, alt;
    for (const Clip& clip : AllClips()) {
        const Rendered rendered = clip.render();
        ASSERT_TRUE(rendered.error.empty()) << clip.path << ": " << rendered.error;
        ASSERT_FALSE(rendered.samples.empty()) << clip.path;
        float peak = 0;
        for (float sample : rendered.samples) {
            // Needed besides the peak check, because std::max(peak, NaN) returns peak and would
            // hide a NaN.
            ASSERT_TRUE(std::isfinite(sample)) << clip.path;
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.1f) << clip.path;
        EXPECT_LE(peak, 1.0f) << clip.path;
        EXPECT_EQ(EncodeWav(rendered.samples), EncodeWav(clip.render().samples)) << clip.path;
        if (clip.path.starts_with("Alt/"))
            alt.insert(clip.path.substr(4));
        else
            first.insert(clip.path);
    }
    EXPECT_EQ(first, alt);
    // Two empty sets would also compare equal, so some names are required outright.
    for (const char* needed : {"Music.wav", "Win.wav", "Death.wav", "Coin.wav", "BoxOpen.wav"})
        EXPECT_TRUE(first.contains(needed)) << needed;
}

}  // namespace
}  // namespace synth
