/*
 * Packs coverage bitmaps into one square of bytes kept in memory and mirrors it to a GL texture on
 * demand. Glyph looks up a key and, on a miss, rasterises and calls Add, which finds room through
 * Allocate, growing or clearing the atlas when there is none. Those steps touch no GL: they only
 * widen a range of dirty rows, which Texture uploads later. Call Texture after the frame's glyphs
 * are added, and compare Generation to learn whether kept coordinates still hold.
 */
#include "engine/render/GlyphAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/render/GraphicsContext.h"

namespace eq {
namespace {
// Empty texels around each bitmap, so filtering never picks up a neighbour.
constexpr int kPadding = 1;
}  // namespace

// Lives until the program exits, when the graphics context may already be gone; the destructor
// checks for that.
GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas(int size, int maxSize)
    : size_(size), maxSize_(std::max(size, maxSize)), pixels_(static_cast<std::size_t>(size) * size, 0) {}

GlyphAtlas::~GlyphAtlas() {
    // Under another context the same number could name someone else's texture, so it is deleted
    // only in the one that made it.
    if (texture_ && textureContext_ == GraphicsContext::Generation()) glDeleteTextures(1, &texture_);
}

std::uint64_t GlyphAtlas::GlyphKey(int fontId, int glyph, int pixelSize) {
    // Glyph in bits 0-23, pixel size in 24-39, font id in 40-62; bit 63 stays clear for
    // kCustomKey. Font 2, size 32, glyph 65 gives 0x20020000041.
    return (static_cast<std::uint64_t>(fontId & 0x7FFFFF) << 40) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 24) |
           static_cast<std::uint64_t>(glyph & 0xFFFFFF);
}

const AtlasGlyph* GlyphAtlas::Find(std::uint64_t key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

const AtlasGlyph& GlyphAtlas::Glyph(const Font& font, int glyph, int pixelSize) {
    const std::uint64_t key = GlyphKey(font.id(), glyph, pixelSize);
    if (const AtlasGlyph* found = Find(key)) return *found;
    return Add(key, font.Rasterize(glyph, static_cast<float>(pixelSize)));
}

std::optional<glm::ivec2> GlyphAtlas::Allocate(int width, int height) {
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    if (w > size_ || h > size_) return std::nullopt;
    // The lowest shelf it fits without wasting much height, else a new shelf.
    Shelf* best = nullptr;
    // A bitmap 18 high needs h = 20 and accepts shelves 20 to 27 high (20 + 5 + 2).
    for (Shelf& shelf : shelves_)
        if (shelf.height >= h && shelf.height <= h + h / 4 + 2 && shelf.x + w <= size_ &&
            (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        if (nextShelfY_ + h > size_) return std::nullopt;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    const glm::ivec2 at(best->x + kPadding, best->y + kPadding);
    best->x += w;
    return at;
}

void GlyphAtlas::Resize(int size) {
    std::vector<unsigned char> grown(static_cast<std::size_t>(size) * size, 0);
    // Row by row, because the stride changes with the size.
    for (int y = 0; y < size_; ++y)
        std::memcpy(&grown[static_cast<std::size_t>(y) * size], &pixels_[static_cast<std::size_t>(y) * size_],
                    static_cast<std::size_t>(size_));
    // Texels keep their place while the divisor grows: from 1024 to 2048, texel 512 goes from 0.5
    // to 0.25.
    const float ratio = static_cast<float>(size_) / static_cast<float>(size);
    for (auto& [key, entry] : entries_) {
        entry.uvMin *= ratio;
        entry.uvMax *= ratio;
    }
    pixels_ = std::move(grown);
    size_ = size;
    // Texture coordinates changed: holders must ask again.
    ++generation_;
    dirtyMinY_ = 0;
    dirtyMaxY_ = size_;
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    entries_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    ++generation_;
    dirtyMinY_ = 0;
    dirtyMaxY_ = size_;
}

const AtlasGlyph& GlyphAtlas::Add(std::uint64_t key, const CoverageBitmap& bitmap) {
    AtlasGlyph entry;
    entry.offset = bitmap.offset;
    if (bitmap.width > 0 && bitmap.height > 0) {
        std::optional<glm::ivec2> at = Allocate(bitmap.width, bitmap.height);
        while (!at && size_ < maxSize_) {
            // Shelves stay where they are; the new room is below and to the right of them.
            Resize(size_ * 2);
            at = Allocate(bitmap.width, bitmap.height);
        }
        // At full size everything is dropped and packing restarts. A bitmap that still does not
        // fit is recorded with zero size.
        if (!at) {
            Clear();
            at = Allocate(bitmap.width, bitmap.height);
        }
        if (at) {
            for (int row = 0; row < bitmap.height; ++row)
                std::memcpy(&pixels_[static_cast<std::size_t>(at->y + row) * size_ + at->x],
                            &bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width],
                            static_cast<std::size_t>(bitmap.width));
            const float inv = 1.0f / static_cast<float>(size_);
            entry.uvMin = glm::vec2(*at) * inv;
            entry.uvMax = glm::vec2(*at + glm::ivec2(bitmap.width, bitmap.height)) * inv;
            entry.size = glm::vec2(bitmap.width, bitmap.height);
            // An empty range first collapses onto this bitmap's top row; otherwise the reset value
            // 0 would drag in every row above it.
            if (dirtyMinY_ >= dirtyMaxY_) dirtyMinY_ = dirtyMaxY_ = at->y;
            dirtyMinY_ = std::min(dirtyMinY_, at->y);
            dirtyMaxY_ = std::max(dirtyMaxY_, at->y + bitmap.height);
        }
    }
    // Empty bitmaps are recorded too, so a blank glyph is not rasterised again. The reference
    // survives later insertions, but not Clear.
    return entries_.insert_or_assign(key, entry).first->second;
}

unsigned GlyphAtlas::Texture() {
    if (!GraphicsContext::Current()) return 0;
    if (textureContext_ != GraphicsContext::Generation()) {
        // Made under a context that is gone: the name means nothing now.
        texture_ = 0;
        textureContext_ = GraphicsContext::Generation();
    }
    // Rows are tightly packed single bytes; GL's default alignment of 4 would misread widths that
    // are not multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!texture_ || textureSize_ != size_) {
        if (!texture_) glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Filled from the copy in memory, so a new size or a new context gets every earlier bitmap
        // back without rasterising.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textureSize_ = size_;
    } else if (dirtyMinY_ < dirtyMaxY_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Whole rows are sent, so the source stride equals the upload width.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY_, size_, dirtyMaxY_ - dirtyMinY_, GL_RED,
                        GL_UNSIGNED_BYTE, &pixels_[static_cast<std::size_t>(dirtyMinY_) * size_]);
    }
    dirtyMinY_ = dirtyMaxY_ = 0;
    return texture_;
}

}  // namespace eq
