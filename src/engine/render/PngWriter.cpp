/*
 * Writes an RGBA picture to a PNG file row by row, without holding the whole image. The
 * constructor writes the signature and header, AddRow filters and compresses one row, and Finish
 * ends the stream and closes the file. Rows must come top to bottom, exactly as many as the
 * height. Errors collect in ok_: once it is false, later rows and chunks are ignored and Finish
 * removes the file and returns false.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace eq {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr int kFilters = 5;  // none, sub, up, average, Paeth

void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

// Picks whichever of left, above and upper left is nearest to a + b - c, with ties going in that
// order as PNG requires. For 50, 60 and 55 the estimate is 55, so c wins.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Here a is the byte one pixel to the left, b the one above and c the one above a. The average is
// taken in int, so 200 and 100 give 150 without wrapping.
std::uint8_t Predict(int filter, int a, int b, int c) {
    switch (filter) {
        case 1:
            return static_cast<std::uint8_t>(a);
        case 2:
            return static_cast<std::uint8_t>(b);
        case 3:
            return static_cast<std::uint8_t>((a + b) / 2);
        case 4:
            return Paeth(a, b, c);
        default:
            return 0;
    }
}

// One filter over a row into `out`, giving the sum by which rows are compared. A template, so each
// filter's loop is compiled on its own: choosing among five costs little more than running one.
template <int kFilter>
long FilterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, std::uint8_t* out) {
    long sum = 0;
    auto put = [&](std::size_t i, int a, int c) {
        // The difference wraps modulo 256, which a decoder undoes by adding. Read as signed for
        // the sum, 3 - 5 is stored as 254 but counts as 2, so small steps either way look cheap.
        const auto value = static_cast<std::uint8_t>(row[i] - Predict(kFilter, a, above[i], c));
        out[i] = value;
        sum += std::abs(static_cast<int>(static_cast<std::int8_t>(value)));
    };
    // The first pixel has no left neighbour, so its four bytes use 0 for a and c.
    for (std::size_t i = 0; i < 4 && i < bytes; ++i) put(i, 0, 0);
    for (std::size_t i = 4; i < bytes; ++i) put(i, row[i - 4], above[i - 4]);
    return sum;
}

using RowFilter = long (*)(const std::uint8_t*, const std::uint8_t*, std::size_t, std::uint8_t*);
constexpr RowFilter kRowFilters[kFilters] = {FilterRow<0>, FilterRow<1>, FilterRow<2>, FilterRow<3>,
                                             FilterRow<4>};

}  // namespace

struct PngWriter::Stream {
    z_stream z{};
};

PngWriter::PngWriter(const std::filesystem::path& path, int width, int height)
    : path_(path), height_(height) {
    if (width <= 0 || height <= 0) return;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return;
    stream_ = std::make_unique<Stream>();
    // Level 3: a 720x1280 screen in about 32 ms and 268 KB, where the default level takes 49 ms for 231 KB.
    if (deflateInit(&stream_->z, 3) != Z_OK) {
        // Dropping the stream keeps the destructor from ending one that never started; the open
        // file is still closed and removed there.
        stream_.reset();
        return;
    }
    // PNG treats the row above the first as all zeros.
    previous_.assign(row, 0);
    // One slot per filter, each a filter byte and the row: at width 2 a slot is 9 bytes and filter
    // 3 starts at byte 27.
    filtered_.resize((row + 1) * kFilters);
    out_.resize(kChunkBytes);
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ok_ = std::fwrite(kSignature, 1, sizeof kSignature, file_) == sizeof kSignature;
    // The last three bytes stay 0: deflate compression, the standard filter set and no
    // interlacing.
    std::uint8_t header[13] = {};
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits a channel
    header[9] = 6;  // red, green, blue and alpha
    WriteChunk("IHDR", header, sizeof header);
}

PngWriter::~PngWriter() {
    if (stream_) deflateEnd(&stream_->z);
    if (file_) {
        // Never finished: no half-written picture stays behind.
        std::fclose(file_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

void PngWriter::AddRow(const std::uint8_t* rgba) {
    if (!ok_) return;
    // One row too many fails the whole picture instead of being dropped quietly.
    if (rows_ == height_) {
        ok_ = false;
        return;
    }
    ++rows_;
    const std::size_t row = previous_.size();
    std::size_t best = 0;
    long bestSum = -1;
    for (int filter = 0; filter < kFilters; ++filter) {
        std::uint8_t* out = &filtered_[(row + 1) * filter];
        out[0] = static_cast<std::uint8_t>(filter);
        const long sum = kRowFilters[filter](rgba, previous_.data(), row, out + 1);
        // The smallest sum is a cheap guess at what compresses best; on a tie the lower filter
        // number stays.
        if (bestSum < 0 || sum < bestSum) {
            bestSum = sum;
            best = static_cast<std::size_t>(filter);
        }
    }
    // Copied only after all filters have run, as they still need the row above.
    std::memcpy(previous_.data(), rgba, row);
    stream_->z.next_in = &filtered_[(row + 1) * best];
    stream_->z.avail_in = static_cast<uInt>(row + 1);
    Compress(Z_NO_FLUSH);
}

void PngWriter::Compress(int flush) {
    z_stream& z = stream_->z;
    int result = Z_OK;
    do {
        z.next_out = out_.data();
        z.avail_out = static_cast<uInt>(out_.size());
        result = deflate(&z, flush);
        if (result == Z_STREAM_ERROR) {
            ok_ = false;
            return;
        }
        const std::size_t produced = out_.size() - z.avail_out;
        // deflate gathers input, so many rows yield no output yet, and the test avoids writing
        // empty chunks.
        if (produced) WriteChunk("IDAT", out_.data(), produced);
    } while (ok_ && (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
}

void PngWriter::WriteChunk(const char type[4], const std::uint8_t* data, std::size_t size) {
    if (!ok_) return;
    std::uint8_t head[8];
    PutBigEndian(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    // The checksum covers the type and the data but not the length. Empty data is skipped because
    // crc32 returns its starting value for a null pointer, which would lose the type's part.
    uLong crc = crc32(0, head + 4, 4);
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    std::uint8_t tail[4];
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    ok_ = std::fwrite(head, 1, sizeof head, file_) == sizeof head &&
          (size == 0 || std::fwrite(data, 1, size, file_) == size) &&
          std::fwrite(tail, 1, sizeof tail, file_) == sizeof tail;
}

bool PngWriter::Finish() {
    if (ok_ && rows_ != height_) ok_ = false;
    if (ok_) {
        stream_->z.avail_in = 0;
        Compress(Z_FINISH);
        WriteChunk("IEND", nullptr, 0);
    }
    if (!file_) return false;
    // Buffered bytes may fail to reach the disk only at this point, so the result of closing
    // counts as well.
    const bool closed = std::fclose(file_) == 0;
    // Tells the destructor that there is nothing left to close, so it does not remove the finished
    // picture.
    file_ = nullptr;
    ok_ = ok_ && closed;
    if (!ok_) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    return ok_;
}

}  // namespace eq
