/*
 * Checks how text becomes placed glyphs: decoding UTF-8, loading a font, laying lines out in a box
 * and keeping glyph bitmaps in an atlas. The layout tests go through Lay(), which decodes the
 * string and lays it out with the default font and the fixture's atlas, then look at the extent,
 * the fits flag or the glyph boxes. The decoder, font and atlas tests stand alone; the atlas ones
 * use plain tagged squares instead of glyphs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/common.hpp>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"

namespace eq::test {
namespace {

struct Box {
    // Starts inside out, so the first glyph sets both corners. A layout without glyphs leaves min
    // above max.
    glm::vec2 min{1e9f}, max{-1e9f};
};
Box Bounds(const TextLayoutResult& layout) {
    Box box;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        box.min = glm::min(box.min, glyph.min);
        box.max = glm::max(box.max, glyph.max);
    }
    return box;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so Lay() can dereference the font.
    void SetUp() override { ASSERT_NE(font, nullptr) << "the default UI font is not installed"; }
    TextLayoutResult Lay(std::string_view text, TextAnchor anchor, glm::vec2 box, int size = 40,
                         bool wrap = true) {
        return LayoutText(*font, DecodeUtf8(text), TextSettings{size, anchor, 1, wrap, box}, atlas);
    }
    std::shared_ptr<const Font> font = Font::Default();
    GlyphAtlas atlas;
};

TEST_F(TextLayoutTest, NineAnchorsPlaceTheBlockInTheBox) {
    const glm::vec2 box(400, 200);
    // Relies on the nine anchors having the values 0 to 8.
    for (int i = 0; i < 9; ++i) {
        const auto anchor = static_cast<TextAnchor>(i);
        const Box ink = Bounds(Lay("Hello", anchor, box));
        const glm::vec2 fraction = AnchorFraction(anchor);
        // The inked block's centre moves with the anchor; its edges stay inside the box.
        const glm::vec2 centre = (ink.min + ink.max) * 0.5f;
        const glm::vec2 size = ink.max - ink.min;
        // The free space around the ink is shared out by the fraction. Ink 100 wide in the box of
        // 400 has its centre at 50 for fraction 0, at 50 + 300 * 0.5 = 200 for 0.5 and at 350 for
        // 1.
        const glm::vec2 expected = size * 0.5f + (box - size) * fraction;
        EXPECT_NEAR(centre.x, expected.x, 6) << i;
        EXPECT_NEAR(centre.y, expected.y, 16) << i;  // the line box is taller than the ink
        EXPECT_GE(ink.min.x, -2) << i;
        EXPECT_LE(ink.max.x, box.x + 2) << i;
        EXPECT_GE(ink.min.y, -2) << i;
        EXPECT_LE(ink.max.y, box.y + 2) << i;
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndReportsWhatDoesNotFit) {
    const TextLayoutResult wrapped = Lay("one two three four five", TextAnchor::UpperLeft, {160, 400});
    EXPECT_TRUE(wrapped.fits);
    EXPECT_LE(wrapped.extent.x, 160.5f);
    const float oneLine = Lay("one", TextAnchor::UpperLeft, {160, 400}).extent.y;
    // Three lines are the fewest that pass 2.5 times the height of one.
    EXPECT_GT(wrapped.extent.y, 2.5f * oneLine) << "several lines";

    // Without a space there is nowhere to wrap, so the word stays wider than the box.
    EXPECT_FALSE(Lay("unbreakablewordthatiswide", TextAnchor::UpperLeft, {160, 400}).fits);
    EXPECT_FALSE(Lay("one two three four five", TextAnchor::UpperLeft, {160, 60}).fits) << "too tall";
    EXPECT_FALSE(Lay("one two three", TextAnchor::UpperLeft, {160, 400}, 40, false).fits) << "no wrapping";
    // The box has no size here; only the height is checked, which the two line breaks alone must
    // bring to three lines.
    const TextLayoutResult lines = Lay("a\nb\nc", TextAnchor::UpperLeft, {0, 0});
    EXPECT_GT(lines.extent.y, 2.5f * oneLine) << "explicit line breaks";
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    const TextSettings settings{60, TextAnchor::MiddleCenter, 1, true, {200, 90}};
    const std::u32string text = DecodeUtf8("Collect every coin");
    const TextLayoutResult fitted = LayoutTextBestFit(*font, text, settings, 10, atlas);
    EXPECT_LT(fitted.pixelSize, 60);
    EXPECT_TRUE(fitted.fits);
    TextSettings bigger = settings;
    bigger.pixelSize = fitted.pixelSize + 1;
    // One size larger must fail; otherwise the search stopped too early.
    EXPECT_FALSE(LayoutText(*font, text, bigger, atlas).fits);
    // What fits at full size stays at full size; what never fits stops at the minimum.
    EXPECT_EQ(LayoutTextBestFit(*font, DecodeUtf8("Go"), settings, 10, atlas).pixelSize, 60);
    TextSettings tiny = settings;
    tiny.box = {20, 10};
    // The text is too large for this box even at 10, so the minimum comes back anyway and the
    // caller has to look at fits.
    EXPECT_EQ(LayoutTextBestFit(*font, text, tiny, 10, atlas).pixelSize, 10);
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    // One, two, three and four bytes per character. For the second, C3 A9 gives (3 << 6) + 0x29 =
    // 0xE9.
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'A', 0xE9, 0x20AC, 0x1F600}));
    // The literal is split because a hex escape takes in every hex digit after it: "\xFFb" would
    // read the b as part of the number. FF is never valid, and C3 lacks its second byte.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b\xC3"),
              (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD}));
    // E2 announces two more bytes, but 28 is an ordinary bracket. Only E2 is replaced, the bracket
    // is kept, and A1 on its own is replaced too.
    EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), (std::u32string{0xFFFD, U'(', 0xFFFD}));
}

TEST(Fonts, MissingOrRefusedNamesFallBackToTheDefault) {
    const auto fallback = Font::Default();
    ASSERT_NE(fallback, nullptr);
    // Compares pointers: the very same font object must come back, not an equal copy.
    EXPECT_EQ(Font::Load("NoSuchFont"), fallback);
    EXPECT_EQ(Font::Load("../../etc/passwd"), fallback);
    EXPECT_EQ(Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans"), fallback);
    ASSERT_NE(Font::Load("LeagueSpartan-Bold"), nullptr);
    EXPECT_EQ(Font::Load("LeagueSpartan-Bold")->name(), "LeagueSpartan-Bold")
        << "an OpenType (CFF) font reads too";
}

// Bitmaps whose every pixel holds its own tag, so a lookup through the atlas shows whose pixels it finds.
CoverageBitmap Tagged(int size, unsigned char tag) {
    return CoverageBitmap{size, size, glm::vec2(0),
                          std::vector<unsigned char>(static_cast<std::size_t>(size * size), tag)};
}
// Turns the entry's corner back into a texel: uvMin (0.5, 0) in an atlas of 64 is texel (32, 0),
// index 32. The entry must have been looked up since the last growth, because growing changes the
// coordinates.
unsigned char PixelAt(const GlyphAtlas& atlas, const AtlasGlyph& entry) {
    const glm::ivec2 texel(entry.uvMin * static_cast<float>(atlas.size()));
    return atlas.pixels()[static_cast<std::size_t>(texel.y) * atlas.size() + texel.x];
}

TEST(GlyphAtlas, GrowsKeepingItsBitmapsThenStartsOverWhenFull) {
    GlyphAtlas atlas(64, 128);
    const std::uint64_t first = atlas.Generation();
    atlas.Add(GlyphAtlas::kCustomKey | 1, Tagged(30, 1));
    atlas.Add(GlyphAtlas::kCustomKey | 2, Tagged(30, 2));
    atlas.Add(GlyphAtlas::kCustomKey | 3, Tagged(30, 3));
    atlas.Add(GlyphAtlas::kCustomKey | 4, Tagged(30, 4));
    EXPECT_EQ(atlas.size(), 64) << "four fill it";
    EXPECT_EQ(atlas.Generation(), first);
    // The fifth square no longer fits, so the atlas doubles its side and the generation tells
    // holders of old coordinates to fetch them again.
    atlas.Add(GlyphAtlas::kCustomKey | 5, Tagged(30, 5));
    EXPECT_EQ(atlas.size(), 128);
    EXPECT_GT(atlas.Generation(), first) << "texture coordinates changed";
    for (std::uint64_t tag = 1; tag <= 5; ++tag)
        EXPECT_EQ(PixelAt(atlas, *atlas.Find(GlyphAtlas::kCustomKey | tag)), tag);

    const std::uint64_t grown = atlas.Generation();
    // At four squares to each 64 by 64, a side of 128 has room for about 16, so 20 cannot all
    // stay.
    for (std::uint64_t tag = 6; tag <= 20; ++tag)
        atlas.Add(GlyphAtlas::kCustomKey | tag, Tagged(30, static_cast<unsigned char>(tag)));
    EXPECT_EQ(atlas.size(), 128) << "never beyond its largest size";
    EXPECT_GT(atlas.Generation(), grown);
    EXPECT_EQ(atlas.Find(GlyphAtlas::kCustomKey | 1), nullptr) << "starting over dropped the old bitmaps";
    EXPECT_EQ(PixelAt(atlas, *atlas.Find(GlyphAtlas::kCustomKey | 20)), 20);
    // 300 is more than the largest side of 128, so no start-over could make room; the entry comes
    // back with size 0.
    EXPECT_EQ(atlas.Add(GlyphAtlas::kCustomKey | 99, Tagged(300, 9)).size, glm::vec2(0))
        << "too big: left out";
}

}  // namespace
}  // namespace eq::test
