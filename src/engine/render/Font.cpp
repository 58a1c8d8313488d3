/*
 * Finds font files by name, parses them with stb_truetype and answers metric, kerning and bitmap
 * queries in pixels. Load is the cached way in: it resolves the name with FindFont, reads the file
 * with FromFile and falls back when either fails. Glyph queries take an index from GlyphIndex, and
 * Scale turns the pixel size into a factor on font units. DecodeUtf8 yields the code points that
 * GlyphIndex expects. The cache and the id counter are plain statics without a lock, so loading
 * must stay on one thread at a time.
 */
#include "engine/render/Font.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/ResourcePath.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

// Static linkage keeps stb's symbols private to this file, whatever other libraries embed it too.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace eq {

// stb keeps a pointer into the file's bytes, not a copy, so data must stay unchanged for as long
// as info is used.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// Where Debian's font packages put their files.
constexpr const char* kSystemFontFolders[] = {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype"};

std::optional<std::string> FindSystemFont(std::string_view name) {
    std::error_code error;
    for (const char* folder : kSystemFontFolders) {
        // With an error_code, a missing or unreadable folder ends its own search instead of
        // throwing, and the next folder is still tried. The stem must match the name exactly, and
        // the first match found is taken.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const std::filesystem::path& path = it->path();
            const std::string extension = path.extension().string();
            if ((extension == ".ttf" || extension == ".otf") && path.stem() == name) return path.string();
        }
        error.clear();
    }
    return std::nullopt;
}

std::optional<std::string> FindFont(std::string_view name) {
    // The name becomes part of a file path: only plain names pass, never folders or "..".
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || CheckResourcePath(name))
        return std::nullopt;
    if (auto path = Resources::FindFile("Fonts/" + std::string(name), {".ttf", ".otf"}))
        return path->string();
    return FindSystemFont(name);
}

// Ids start at 1, so 0 never belongs to a font.
int NextFontId() {
    static int next = 0;
    return ++next;
}

}  // namespace

Font::Font(std::string name, std::unique_ptr<Impl> impl)
    : id_(NextFontId()), name_(std::move(name)), impl_(std::move(impl)) {}

// Defined here because deleting impl_ needs the complete Impl, which the header only declares.
Font::~Font() = default;

std::shared_ptr<const Font> Font::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (impl->data.size() < 12 || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
        return nullptr;
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<const Font>(
        new Font(std::filesystem::path(path).stem().string(), std::move(impl)));
}

std::shared_ptr<const Font> Font::Load(std::string_view name) {
    // The transparent std::less<> lets find take a string_view without building a string.
    static std::map<std::string, std::shared_ptr<const Font>, std::less<>> cache;
    if (name.empty()) name = kDefaultName;
    if (auto found = cache.find(name); found != cache.end()) return found->second;

    std::shared_ptr<const Font> font;
    if (auto path = FindFont(name)) font = FromFile(*path);
    // This branch ends the recursion: Default() below comes back into Load with this very name and
    // never goes further.
    if (!font && name == kDefaultName) {
        // The UI still shows text on a machine without the font package, in the next best face.
        for (std::string_view fallback : kFallbackNames)
            if (auto path = FindFont(fallback); path && (font = FromFile(*path))) break;
        Log::Error("Font: the default font " + std::string(kDefaultName) + " is missing" +
                   (font ? ", using " + font->name() : ", and so is every fall-back"));
    } else if (!font) {
        Log::Error("Font: " + std::string(name) + " not found, using " + std::string(kDefaultName));
        font = Default();
    }
    // Stored under the name asked for, even when the font is a fall-back or null, so a missing
    // font is searched for and logged once. A file installed later is not noticed during the run.
    cache.emplace(std::string(name), font);
    return font;
}

float Font::Scale(float pixelSize) const {
    // Scales by the em square, not by ascent minus descent. With 1000 units to the em, 20 pixels
    // gives 0.02, and an advance of 600 units becomes 12 pixels.
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

Font::LineMetrics Font::Metrics(float pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float scale = Scale(pixelSize);
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
            static_cast<float>(gap) * scale};
}

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float Font::Advance(int glyph, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(int left, int right, float pixelSize) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * Scale(pixelSize);
}

CoverageBitmap Font::Rasterize(int glyph, float pixelSize) const {
    const float scale = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    CoverageBitmap bitmap;
    // The box's far edges are exclusive: y0 = -14 and y1 = 3 make 17 rows, with the top 14 pixels
    // above the baseline.
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    // stb's boxes are y down from the baseline; ours are y up.
    bitmap.offset = glm::vec2(static_cast<float>(x0), static_cast<float>(-y0));
    // A glyph without an outline, such as a space, has no pixels; its width on the line comes from
    // Advance.
    if (bitmap.width <= 0 || bitmap.height <= 0) return CoverageBitmap{0, 0, bitmap.offset, {}};
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    // The stride equals the width, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(&impl_->info, bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width,
                          scale, scale, glyph);
    return bitmap;
}

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string decoded;
    // Each code point uses up at least one byte, so this is enough room for the whole text.
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte gets 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A bad lead or a sequence cut off by the end of the text costs one byte; the bytes after
        // it are decoded afresh.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            decoded.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask drops the length bits: for two bytes it is 0x1F, so C3 A9 starts as 3, and (3
        // << 6) | 0x29 gives U+00E9.
        char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        decoded.push_back(valid ? codepoint : kReplacement);
        // After a broken sequence only the lead is skipped, so a good character behind it
        // survives: C3 41 gives U+FFFD, then "A".
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return decoded;
}

}  // namespace eq
