#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace eq {

// A coverage bitmap (one byte a pixel, top row first) and where it sits: `offset` is the position of
// its top-left corner from the pen on the baseline, in pixels, y up.
struct CoverageBitmap {
    int width = 0;
    int height = 0;
    glm::vec2 offset{0};
    std::vector<unsigned char> pixels;
};

// A TrueType or OpenType (CFF) font file. Fonts are named by file name without extension and looked for
// under the resources ("Fonts/<name>") first, then in the system's font folders, so the Debian font
// packages serve without copies.
class Font {
public:
    // The font the UI uses when a text names none (or one that is missing): bold and rounded.
    static constexpr std::string_view kDefaultName = "Comfortaa-Bold";
    // Tried in turn when the default font is missing.
    static constexpr std::string_view kFallbackNames[] = {"LeagueSpartan-Bold", "DejaVuSans-Bold"};

    // Cached for the run; a missing or unreadable font is logged and falls back to the default one,
    // a missing default to the fall-backs. Nothing only when none of them can be found.
    static std::shared_ptr<const Font> Load(std::string_view name);
    static std::shared_ptr<const Font> Default() { return Load(kDefaultName); }
    // Reads a font file; nothing when it is missing or not a font.
    static std::shared_ptr<const Font> FromFile(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Unique for the run: part of the glyph atlas keys.
    int id() const { return id_; }
    const std::string& name() const { return name_; }

    // Line metrics in pixels for a font size in pixels (the em square); descent is negative.
    struct LineMetrics {
        float ascent = 0;
        float descent = 0;
        float lineGap = 0;
        float lineHeight() const { return ascent - descent + lineGap; }
    };
    LineMetrics Metrics(float pixelSize) const;
    // 0 (the missing-glyph box) when the font lacks the character.
    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph, float pixelSize) const;
    float Kerning(int left, int right, float pixelSize) const;
    CoverageBitmap Rasterize(int glyph, float pixelSize) const;

private:
    struct Impl;
    Font(std::string name, std::unique_ptr<Impl> impl);
    float Scale(float pixelSize) const;

    int id_;
    std::string name_;
    std::unique_ptr<Impl> impl_;
};

// Decodes UTF-8; malformed bytes become U+FFFD, so broken text still shows where it broke.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace eq
