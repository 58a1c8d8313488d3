#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Font.h"

namespace eq {

// Where one bitmap sits in the atlas: its texture coordinates and, in pixels, its size and its
// top-left corner relative to the pen (y up).
struct AtlasGlyph {
    glm::vec2 uvMin{0};  // top-left texel corner
    glm::vec2 uvMax{0};
    glm::vec2 size{0};
    glm::vec2 offset{0};
};

// One single-channel texture holding every glyph and generated icon the game draws, each rasterised at
// the pixel size it appears on screen, so text stays crisp at any scale. Bitmaps are packed in shelves;
// when the atlas is full it grows, and at its largest it is cleared (Generation() changes, and whoever
// kept texture coordinates asks again).
class GlyphAtlas {
public:
    static constexpr int kStartSize = 1024;
    static constexpr int kMaxSize = 4096;

    // The atlas the UI and the texts in the world share.
    static GlyphAtlas& Shared();

    explicit GlyphAtlas(int size = kStartSize, int maxSize = kMaxSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Keys: the font id, glyph and pixel size for glyphs; anything else with kCustomKey set.
    static std::uint64_t GlyphKey(int fontId, int glyph, int pixelSize);
    static constexpr std::uint64_t kCustomKey = 1ull << 63;

    const AtlasGlyph* Find(std::uint64_t key) const;
    // Packs the bitmap under the key (an empty bitmap takes no room).
    const AtlasGlyph& Add(std::uint64_t key, const CoverageBitmap& bitmap);
    // A font's glyph at a pixel size, rasterised on first use.
    const AtlasGlyph& Glyph(const Font& font, int glyph, int pixelSize);

    int size() const { return size_; }
    std::uint64_t Generation() const { return generation_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }

    // The GL texture with every bitmap added so far; needs a current graphics context. 0 without one.
    unsigned Texture();

private:
    std::optional<glm::ivec2> Allocate(int width, int height);
    void Resize(int size);
    void Clear();

    int size_;
    int maxSize_;
    std::vector<unsigned char> pixels_;
    std::unordered_map<std::uint64_t, AtlasGlyph> entries_;
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::uint64_t generation_ = 1;

    // GL state: the texture and what of the pixels it already holds.
    unsigned texture_ = 0;
    int textureSize_ = 0;
    std::uint64_t textureContext_ = 0;
    int dirtyMinY_ = 0;
    int dirtyMaxY_ = 0;
};

}  // namespace eq
