/*
 * Writes images to PNG files in the temporary folder, loads them again and compares the pixels
 * byte for byte. Since decoded pixels cannot show which row filter was used, a helper also unpacks
 * the file's compressed data with zlib and reads the filter bytes directly. The last test drives
 * the row-by-row writer with too few and too many rows, and expects it to refuse the file and
 * leave nothing on disk.
 */
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"

namespace eq {
namespace {

// The name alone tells the files apart, so tests that may run at the same time need different
// names.
std::filesystem::path TempPng(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

// The same seed gives the same bytes on each run, so a failure can be repeated. Alpha is random
// too.
Image Noise(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::uint8_t& byte : image.rgba) byte = static_cast<std::uint8_t>(random());
    return image;
}

// The filter type byte of each row, from the file's compressed data.
std::vector<int> RowFilters(const std::filesystem::path& path, int width, int height) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> compressed;
    // Skips the 8-byte signature, then walks the chunks: 4 bytes of length, 4 of type, the data
    // and a 4-byte checksum, which makes 12 bytes besides the data.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length =
            static_cast<std::size_t>(file[at]) << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
        // The IDAT chunks together hold one zlib stream, so their data is joined before it is
        // unpacked.
        if (std::string(file.begin() + at + 4, file.begin() + at + 8) == "IDAT")
            compressed.insert(compressed.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
        at += length + 12;
    }
    // One filter byte comes before the pixels of each row: a width of 16 gives 16 * 4 + 1 = 65
    // bytes.
    const std::size_t row = static_cast<std::size_t>(width) * 4 + 1;
    std::vector<std::uint8_t> raw(row * height);
    // Goes in as the room in the buffer and comes back as the number of bytes unpacked. Anything
    // but a full set of rows gives an empty list.
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, compressed.data(), compressed.size()) != Z_OK || size != raw.size())
        return {};
    std::vector<int> filters;
    for (int y = 0; y < height; ++y) filters.push_back(raw[row * y]);
    return filters;
}

TEST(PngWriter, ReadsBackPixelForPixelAtEverySize) {
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {3, 2}, {2, 7}, {64, 1}, {301, 257}};  // the last spans several data chunks
    for (const auto& size : sizes) {
        const Image image =
            Noise(size.width, size.height, static_cast<unsigned>(size.width * 31 + size.height));
        const auto path = TempPng("eq_png_sizes.png");
        ASSERT_TRUE(WritePng(path, image)) << size.width << "x" << size.height;
        const auto read = LoadImageFile(path);
        // Removed before the checks, so a failed read leaves no file behind.
        std::filesystem::remove(path);
        ASSERT_TRUE(read) << size.width << "x" << size.height;
        EXPECT_EQ(read->width, size.width);
        EXPECT_EQ(read->height, size.height);
        EXPECT_TRUE(read->rgba == image.rgba) << size.width << "x" << size.height;
    }
}

// Rows made for each of the five filters: each is chosen, and each decodes back to its row.
TEST(PngWriter, EachRowTakesItsBestFilterAndDecodesBack) {
    constexpr int kWidth = 16;
    constexpr std::size_t kRow = kWidth * 4;
    // The even rows stay noise; each odd row is then built to suit one filter.
    Image image = Noise(kWidth, 10, 7);
    auto row = [&](int y) { return &image.rgba[kRow * y]; };
    // Sub would leave all zeros here as well, so this row also checks that none wins the tie.
    std::fill(row(1), row(1) + kRow, 0);                           // none: all zero
    for (std::size_t i = 0; i < kRow; ++i) row(3)[i] = row(2)[i];  // up: the row above again
    // Each pixel is 9 more than the one to its left in all four channels, up to 15 * 9 = 135, so
    // sub leaves a constant 9 after the first pixel.
    for (std::size_t i = 0; i < kRow; ++i) row(5)[i] = static_cast<std::uint8_t>(i / 4 * 9);  // sub
    // Runs from left to right because each byte needs the finished one four places back; the first
    // pixel counts its left neighbour as 0.
    for (std::size_t i = 0; i < kRow; ++i)  // average of left and above
        row(7)[i] = static_cast<std::uint8_t>(((i >= 4 ? row(7)[i - 4] : 0) + row(6)[i]) / 2);
    // Paeth's own prediction after a first pixel away from the row above (else it predicts the row above
    // all along, and up would do as well).
    for (std::size_t i = 0; i < 4; ++i) row(9)[i] = static_cast<std::uint8_t>(row(8)[i] ^ 0x40);
    // Takes whichever of left, above and above-left is nearest to a + b - c, ties going in that
    // order. With a = 100, b = 50 and c = 60, p is 90 and the distances are 10, 40 and 30, so a is
    // taken.
    for (std::size_t i = 4; i < kRow; ++i) {
        const int a = row(9)[i - 4], b = row(8)[i], c = row(8)[i - 4];
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        row(9)[i] = static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
    }
    const auto path = TempPng("eq_png_filters.png");
    ASSERT_TRUE(WritePng(path, image));
    const std::vector<int> filters = RowFilters(path, kWidth, 10);
    const auto read = LoadImageFile(path);
    std::filesystem::remove(path);
    // RowFilters returns an empty list on failure, so the size has to hold before the rows are
    // indexed.
    ASSERT_EQ(filters.size(), 10u);
    EXPECT_EQ(filters[1], 0);
    EXPECT_EQ(filters[3], 2);
    EXPECT_EQ(filters[5], 1);
    EXPECT_EQ(filters[7], 3);
    EXPECT_EQ(filters[9], 4);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->rgba == image.rgba);
}

TEST(PngWriter, AFileWithRowsMissingOrOverIsRefusedAndRemoved) {
    const Image image = Noise(4, 3, 1);
    const auto path = TempPng("eq_png_refused.png");
    {
        PngWriter png(path, 4, 3);
        png.AddRow(image.rgba.data());
        png.AddRow(image.rgba.data() + 16);
        EXPECT_FALSE(png.Finish());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        PngWriter png(path, 4, 3);
        // The fourth row reads the first one again (3 % 3 = 0), as the image holds only three rows
        // of 16 bytes.
        for (int y = 0; y < 4; ++y) png.AddRow(image.rgba.data() + 16 * (y % 3));
        // The extra row is already refused when it is added, before Finish is called.
        EXPECT_FALSE(png.ok());
        EXPECT_FALSE(png.Finish());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        PngWriter png(path, 4, 3);
        png.AddRow(image.rgba.data());
    }  // abandoned unfinished
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", image));
    EXPECT_FALSE(WritePng(path, Image{}));
}

}  // namespace
}  // namespace eq
