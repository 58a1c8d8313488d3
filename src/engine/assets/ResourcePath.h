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

// `root` with every link resolved, for LocateInsideResolved; nothing when it cannot be resolved.
std::optional<std::filesystem::path> ResolveRoot(const std::filesystem::path& root);
// Looks for `resolvedRoot`/`relative`, the root as ResolveRoot gave it; it is found only if, with
// every link resolved, it still lies inside the root. `found` receives the resolved path.
Lookup LocateInsideResolved(const std::filesystem::path& resolvedRoot, const std::filesystem::path& relative,
                            std::filesystem::path& found);

}  // namespace eq
