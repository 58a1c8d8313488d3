/*
 * Turns text into glyph quads placed in a box, with y up from the box's bottom. BreakLines()
 * splits the text into ranges, LayoutText() positions them and fetches the glyphs from the atlas,
 * and LayoutTextBestFit() searches for a size with the same line breaking before one real layout.
 * Measuring and placing use the same advances and kerning, so alignment can rely on the measured
 * width of a line.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eq {
namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last character shown
    float width = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

class Measurer {
public:
    Measurer(const Font& font, float pixelSize) : font_(font), size_(pixelSize) {}

    int Glyph(char32_t c) const { return font_.GlyphIndex(c == U'\t' ? U' ' : c); }
    // A previous glyph of 0 means there is none, as at the start of a line, so no kerning is
    // added.
    float Advance(int glyph, int previous) const {
        return font_.Advance(glyph, size_) + (previous ? font_.Kerning(previous, glyph, size_) : 0.0f);
    }
    float Width(std::u32string_view text, std::size_t begin, std::size_t end) const {
        float width = 0;
        int previous = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const int glyph = Glyph(text[i]);
            width += Advance(glyph, previous);
            previous = glyph;
        }
        return width;
    }

private:
    const Font& font_;
    float size_;
};

// Greedy word wrap: a line takes words while they fit; a word wider than the box gets a line of its own.
std::vector<Line> BreakLines(std::u32string_view text, const Measurer& measure, float maxWidth, bool wrap,
                             bool& fits) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // The <= lets empty text, or a final newline, yield an empty line: "a" plus a newline gives
    // two lines. The result therefore has at least one, which the size() - 1 in the height
    // formulas relies on.
    while (start <= text.size()) {
        std::size_t stop = text.find(U'\n', start);
        if (stop == std::u32string_view::npos) stop = text.size();
        if (!wrap || maxWidth <= 0) {
            lines.push_back({start, stop, measure.Width(text, start, stop)});
            // fits is only ever cleared in this function, so the caller starts it as true; half a
            // pixel of excess is forgiven.
            if (maxWidth > 0 && lines.back().width > maxWidth + 0.5f) fits = false;
        } else {
            std::size_t lineBegin = start;
            while (true) {
                std::size_t lineEnd = lineBegin;
                std::size_t cursor = lineBegin;
                while (cursor < stop) {
                    std::size_t wordEnd = cursor;
                    while (wordEnd < stop && IsSpace(text[wordEnd])) ++wordEnd;
                    while (wordEnd < stop && !IsSpace(text[wordEnd])) ++wordEnd;
                    // The first word is taken unmeasured, which guarantees progress. In a box of
                    // 100 with words of 40 and spaces of 10, two words make 90; a third would make
                    // 140 and starts a new line.
                    if (lineEnd > lineBegin && measure.Width(text, lineBegin, wordEnd) > maxWidth) break;
                    lineEnd = cursor = wordEnd;
                }
                lines.push_back({lineBegin, lineEnd, measure.Width(text, lineBegin, lineEnd)});
                if (lines.back().width > maxWidth + 0.5f) fits = false;
                lineBegin = lineEnd;
                while (lineBegin < stop && IsSpace(text[lineBegin])) ++lineBegin;
                if (lineBegin >= stop) break;
            }
        }
        start = stop + 1;
    }
    return lines;
}

}  // namespace

glm::vec2 AnchorFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    // Relies on the enumerators running row by row from the top: MiddleRight is 5, so x is 2 * 0.5
    // = 1 and y is 1 - 1 * 0.5 = 0.5.
    return glm::vec2(static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f);
}

TextLayoutResult LayoutText(const Font& font, std::u32string_view text, const TextSettings& settings,
                            GlyphAtlas& atlas) {
    TextLayoutResult result;
    result.pixelSize = std::max(1, settings.pixelSize);
    const float size = static_cast<float>(result.pixelSize);
    const Measurer measure(font, size);
    const std::vector<Line> lines = BreakLines(text, measure, settings.box.x, settings.wrap, result.fits);

    const Font::LineMetrics metrics = font.Metrics(size);
    const float lineHeight = metrics.lineHeight() * settings.lineSpacing;
    // Line spacing counts only between lines: ascent 24, descent -8, line height 36 and three
    // lines give 32 + 72 = 104.
    const float blockHeight =
        (metrics.ascent - metrics.descent) + lineHeight * static_cast<float>(lines.size() - 1);
    for (const Line& line : lines) result.extent.x = std::max(result.extent.x, line.width);
    result.extent.y = blockHeight;
    if (settings.box.y > 0 && blockHeight > settings.box.y + 0.5f) result.fits = false;

    const glm::vec2 anchor = AnchorFraction(settings.alignment);
    // Whole pixels for the pen keep glyph edges on texel boundaries.
    // The block's top edge: at the box top, centred, or resting on the box bottom.
    const float blockTop = anchor.y >= 1.0f   ? settings.box.y
                           : anchor.y <= 0.0f ? blockHeight
                                              : (settings.box.y + blockHeight) * 0.5f;
    // For middle alignment the top leaves equal margins: a box of 100 and a block of 60 give 80,
    // so 20 above and below. The first baseline lies one ascent lower.
    float baseline = std::round(blockTop - metrics.ascent);

    result.glyphs.reserve(text.size());
    for (const Line& line : lines) {
        // Negative when the line is wider than the box, unless it is left-aligned, so the overflow
        // is split by the alignment; with a zero box a centred line starts at minus half its
        // width.
        float pen = std::round((settings.box.x - line.width) * anchor.x);
        int previous = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const int glyph = measure.Glyph(text[i]);
            if (previous) pen += font.Kerning(previous, glyph, size);
            const AtlasGlyph& entry = atlas.Glyph(font, glyph, result.pixelSize);
            if (entry.size.x > 0) {
                // Only the drawn position is rounded; pen keeps its fraction, so rounding errors
                // do not add up along the line.
                const glm::vec2 topLeft(std::round(pen) + entry.offset.x, baseline + entry.offset.y);
                result.glyphs.push_back({glm::vec2(topLeft.x, topLeft.y - entry.size.y),
                                         glm::vec2(topLeft.x + entry.size.x, topLeft.y), entry.uvMin,
                                         entry.uvMax});
            }
            pen += font.Advance(glyph, size);
            previous = glyph;
        }
        baseline -= std::round(lineHeight);
    }
    return result;
}

TextLayoutResult LayoutTextBestFit(const Font& font, std::u32string_view text, const TextSettings& settings,
                                   int minSize, GlyphAtlas& atlas) {
    // Measuring needs no rasterising, so the search measures and only the answer is laid out.
    int low = std::max(1, std::min(minSize, settings.pixelSize));
    int high = std::max(low, settings.pixelSize);
    auto fitsAt = [&](int pixelSize) {
        const float size = static_cast<float>(pixelSize);
        const Measurer measure(font, size);
        bool fits = true;
        const std::vector<Line> lines = BreakLines(text, measure, settings.box.x, settings.wrap, fits);
        const Font::LineMetrics metrics = font.Metrics(size);
        const float height = (metrics.ascent - metrics.descent) + metrics.lineHeight() *
                                                                      settings.lineSpacing *
                                                                      static_cast<float>(lines.size() - 1);
        return fits && (settings.box.y <= 0 || height <= settings.box.y + 0.5f);
    };
    if (!fitsAt(high)) {
        while (low < high) {
            // Rounding up keeps the loop moving: for 10 and 11 it tries 11, where rounding down
            // could retry 10 forever. If no tried size fits, the search ends at the minimum, which
            // is laid out untested; the result's fits tells whether it does.
            const int middle = (low + high + 1) / 2;
            if (fitsAt(middle))
                low = middle;
            else
                high = middle - 1;
        }
    }
    TextSettings chosen = settings;
    chosen.pixelSize = high;
    return LayoutText(font, text, chosen, atlas);
}

}  // namespace eq
