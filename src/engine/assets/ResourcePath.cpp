#include "engine/assets/ResourcePath.h"

#include <system_error>

namespace eq {

std::optional<std::string> CheckResourcePath(std::string_view path, bool allowEmpty) {
    if (path.empty()) return allowEmpty ? std::nullopt : std::optional<std::string>("the path is empty");
    if (path.find('\0') != std::string_view::npos) return "contains a NUL character";
    if (path.find('\\') != std::string_view::npos) return "contains a backslash";
    if (path.front() == '/') return "is absolute";
    if (path.find("..") != std::string_view::npos) return "contains \"..\"";
#ifdef _WIN32
    // Only Windows has root names ("C:"); elsewhere a path has none, and making one to ask allocates.
    if (std::filesystem::path(path).has_root_name()) return "is absolute";
#endif
    return std::nullopt;
}

std::optional<std::filesystem::path> ResolveRoot(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) return std::nullopt;
    return base;
}

Lookup LocateInsideResolved(const std::filesystem::path& resolvedRoot, const std::filesystem::path& relative,
                            std::filesystem::path& found) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(resolvedRoot / relative, error);
    if (error || !std::filesystem::exists(resolved, error)) return Lookup::Missing;
    // A link inside the root may point anywhere; only what resolves below the root counts.
    const std::filesystem::path inside = resolved.lexically_relative(resolvedRoot);
    if (inside.empty() || *inside.begin() == "..") return Lookup::OutsideRoot;
    found = resolved;
    return Lookup::Found;
}

}  // namespace eq
