#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace eq {

// Writes an 8-bit RGBA PNG row by row, top row first, so the picture never has to be held whole:
// the writer keeps two rows and the compressor's window. Each row takes the filter that leaves the
// smallest sum of bytes, as most encoders choose.
class PngWriter {
public:
    PngWriter(const std::filesystem::path& path, int width, int height);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // False once the file could not be opened or written.
    bool ok() const { return ok_; }
    // The next row: width * 4 bytes.
    void AddRow(const std::uint8_t* rgba);
    // Ends the file; false when anything failed or rows are missing (the file is then removed).
    bool Finish();

private:
    void Compress(int flush);
    void WriteChunk(const char type[4], const std::uint8_t* data, std::size_t size);

    struct Stream;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<Stream> stream_;
    int height_ = 0;
    int rows_ = 0;
    bool ok_ = false;
    std::vector<std::uint8_t> previous_;  // the last row, unfiltered
    std::vector<std::uint8_t> filtered_;  // filter type byte and row, for each of the five filters
    std::vector<std::uint8_t> out_;       // compressed bytes waiting for their chunk
};

}  // namespace eq
