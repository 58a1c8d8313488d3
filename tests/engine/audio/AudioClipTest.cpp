/*
 * Checks how clips are found by resource path, shared, and read from or written to JSON fields.
 * The fixture gives each test a fresh sound folder and a log capture, and the tests compare what
 * Load returns with what was logged. ClipHolder carries the same lookups through JsonReader and
 * JsonWriter, where a bad value becomes an asset error and a missing file becomes a warning.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/assets/AssetWarnings.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipJson.h"

namespace eq {
namespace {

class AudioClipTest : public testing::Test {
protected:
    test::SoundFolder folder;
    test::LogCapture log;
};

TEST_F(AudioClipTest, LoadsByResourcePathOnceAndSharesTheClip) {
    const AudioClipPtr wav = AudioClip::Load("Sounds/Half");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->path(), "Sounds/Half");
    EXPECT_EQ(wav->format(), AudioFormat::Wav);
    EXPECT_NEAR(wav->length(), 0.5f, 1e-4);
    // Equality here compares the pointers, so the second load must return the same clip and not an
    // equal one.
    EXPECT_EQ(AudioClip::Load("Sounds/Half"), wav);

    const AudioClipPtr ogg = AudioClip::Load("Sounds/Tune");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->format(), AudioFormat::Ogg);
    // The device tests describe this file as Ogg headers without Vorbis data, so a clip gets its
    // length without being decoded.
    EXPECT_NEAR(ogg->length(), 1.5f, 1e-4);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AudioClipTest, MissingBrokenOrRefusedPathsGiveNothingAndOneLoggedErrorEach) {
    for (const char* path :
         {"Sounds/Nope", "Sounds/Broken", "../Sounds/Half", "/etc/passwd", "Sounds/Half.wav"}) {
        // Cleared for each path, so the count of one below covers two failed loads of the same
        // path: the second miss stays quiet.
        log.errors.clear();
        EXPECT_FALSE(AudioClip::Load(path)) << path;
        EXPECT_FALSE(AudioClip::Load(path)) << path;
        ASSERT_EQ(log.errors.size(), 1u) << path;
        EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
    }
}

// A remembered miss must not outlive a change of roots. The file lies at second/Late.wav under the
// first root, so "Late" matches only once the second folder is itself a root.
TEST_F(AudioClipTest, AFileAddedInANewRootIsFoundAfterAnEarlierMiss) {
    EXPECT_FALSE(AudioClip::Load("Late"));
    const std::filesystem::path second = folder.root() / "second";
    std::filesystem::create_directories(second);
    folder.Write("second/Late.wav", test::MakeWav(0.1));
    Resources::AddRoot(second);
    EXPECT_TRUE(AudioClip::Load("Late"));
}

struct ClipHolder {
    AudioClipPtr clip;
    std::vector<AudioClipPtr> sounds;
    template <class V>
    void Visit(V& v) {
        FIELD(clip);
        FIELD(sounds);
    }
};

TEST_F(AudioClipTest, ClipFieldsReadAndWriteAsResourcePaths) {
    const auto json = nlohmann::json::parse(R"({"clip": "Sounds/Half", "sounds": ["Sounds/Long", null]})");
    std::vector<AssetError> errors;
    JsonReader reader("Holder.json", errors);
    ClipHolder holder;
    ReadValue(json, holder, reader);
    ASSERT_TRUE(errors.empty());
    ASSERT_TRUE(holder.clip);
    EXPECT_EQ(holder.clip->path(), "Sounds/Half");
    ASSERT_EQ(holder.sounds.size(), 2u);
    // The null keeps its place as an empty clip; dropping it would shift later entries and break
    // the round trip below.
    EXPECT_FALSE(holder.sounds[1]);

    JsonWriter writer;
    EXPECT_EQ(WriteValue(holder, writer), json);
}

TEST_F(AudioClipTest, ABadClipFieldIsADesignErrorButAMissingFileOnlyFallsSilent) {
    // A wrong type or a path that leaves the root is an error in the asset itself; a well-formed
    // path with no file behind it is not.
    const struct {
        const char* json;
        bool designError;
    } cases[] = {
        {R"({"clip": 3})", true},
        {R"({"clip": "../outside"})", true},
        {R"({"clip": "Sounds/Nope"})", false},
    };
    for (const auto& c : cases) {
        // Created anew in each pass, so a warning from one case cannot be counted in the next.
        AssetWarnings::Collect warnings;
        std::vector<AssetError> errors;
        JsonReader reader("Holder.json", errors);
        ClipHolder holder;
        ReadValue(nlohmann::json::parse(c.json), holder, reader);
        EXPECT_EQ(!errors.empty(), c.designError) << c.json;
        // The game plays on without the sound, and the check counts it as a warning.
        const std::vector<AssetError> warned = warnings.Take();
        EXPECT_EQ(warned.size(), c.designError ? 0u : 1u) << c.json;
        if (!warned.empty()) {
            EXPECT_EQ(warned[0].path, "/clip");
        }
        if (!errors.empty()) {
            EXPECT_EQ(errors[0].path, "/clip") << c.json;
        }
        EXPECT_FALSE(holder.clip) << c.json;
    }
    EXPECT_FALSE(log.errors.empty());  // the missing file was logged
}

}  // namespace
}  // namespace eq
