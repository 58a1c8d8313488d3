#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace eq {

// The largest file an asset folder may hand the game: hundreds of times the largest asset we ship, so
// only a file that is not an asset at all (a disk image, a log gone wild) is refused by it.
inline constexpr std::uintmax_t kMaxAssetFileBytes = std::uintmax_t{64} << 20;

// Why `file` may not be read as an asset, or nothing: it must be a regular file (a FIFO would block the
// game for ever, a device would never end) no larger than `cap`. Looked up without opening the file.
std::optional<std::string> CheckAssetFile(const std::filesystem::path& file,
                                          std::uintmax_t cap = kMaxAssetFileBytes);

// The whole of `file` under the same rules, checked again on the opened file so that nothing swapped in
// between gets through; nothing, with the reason in `refusal`, when refused or unreadable.
std::optional<std::string> ReadAssetFile(const std::filesystem::path& file, std::string& refusal,
                                         std::uintmax_t cap = kMaxAssetFileBytes);

}  // namespace eq
