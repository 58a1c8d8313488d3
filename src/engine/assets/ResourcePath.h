#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eq {

// Why a resource path is refused ("contains \"..\"", ...), or nothing when it may be opened. Paths come
// from design data and from text typed into the debug panel, so only plain relative paths pass.
// An empty path is allowed only where a folder is meant (the root itself).
std::optional<std::string> CheckResourcePath(std::string_view path, bool allowEmpty = false);

enum class Lookup { Found, Missing, OutsideRoot };

// Looks for `root`/`relative`; it is found only if, with every link resolved, it still lies inside
// `root`. `found` receives the resolved path.
Lookup LocateInside(const std::filesystem::path& root, const std::filesystem::path& relative,
                    std::filesystem::path& found);

}  // namespace eq
