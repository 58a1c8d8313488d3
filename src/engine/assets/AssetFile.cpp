#include "engine/assets/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace eq {

namespace {

// Megabytes rounded up, so a file one byte past the cap reads as larger than it.
std::string Megabytes(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMegabyte = std::uintmax_t{1} << 20;
    if (bytes < kMegabyte) return std::to_string(bytes) + " bytes";
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

std::optional<std::string> CheckStat(const struct stat& info, std::uintmax_t cap) {
    if (S_ISFIFO(info.st_mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(info.st_mode)) return "is a character device, not a regular file";
    if (S_ISBLK(info.st_mode)) return "is a block device, not a regular file";
    if (S_ISSOCK(info.st_mode)) return "is a socket, not a regular file";
    if (S_ISDIR(info.st_mode)) return "is a folder, not a regular file";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > cap)
        return "is " + Megabytes(size) + ", larger than the " + Megabytes(cap) + " an asset may be";
    return std::nullopt;
}

std::string SystemError(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> CheckAssetFile(const std::filesystem::path& file, std::uintmax_t cap) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return SystemError("cannot be looked up");
    return CheckStat(info, cap);
}

std::optional<std::string> ReadAssetFile(const std::filesystem::path& file, std::string& refusal,
                                         std::uintmax_t cap) {
    // Checked before opening: opening a FIFO for reading waits for a writer.
    if (auto why = CheckAssetFile(file, cap)) {
        refusal = *why;
        return std::nullopt;
    }
    // Non-blocking, so a FIFO put in its place since the check cannot hold the open either.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        refusal = SystemError("cannot be opened");
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        refusal = SystemError("cannot be looked up");
        return std::nullopt;
    }
    if (auto why = CheckStat(info, cap)) {
        refusal = *why;
        return std::nullopt;
    }
    // One byte more than the size seen, so the end shows without a second buffer; a file that grows
    // past the cap while it is read is refused too.
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            if (filled > cap) {
                refusal = "grew larger than the " + Megabytes(cap) + " an asset may be while it was read";
                return std::nullopt;
            }
            text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(text.size() * 2, cap + 1)));
        }
        const ssize_t got = ::read(fd.get(), text.data() + filled, text.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            refusal = SystemError("cannot be read");
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    return text;
}

}  // namespace eq
