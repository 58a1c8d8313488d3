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

namespace {

// The lookup through links: the path resolved whole, then held to lie below the root.
Lookup LocateThroughLinks(const std::filesystem::path& resolvedRoot, const std::filesystem::path& relative,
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

}  // namespace

Lookup LocateInsideResolved(const std::filesystem::path& resolvedRoot, const std::filesystem::path& relative,
                            std::filesystem::path& found) {
    // Part by part below the root, without following links: a path none of whose parts is a link lies
    // inside the root as written, and a miss stops at its first missing part. Resolving every link of
    // the whole path instead asked the system once for each of its folders, the root's included.
    std::filesystem::path walked = resolvedRoot;
    for (const std::filesystem::path& part : relative) {
        if (part.empty() || part == ".") continue;
        if (part == ".." || part.has_root_path()) return LocateThroughLinks(resolvedRoot, relative, found);
        walked /= part;
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(walked, error);
        if (std::filesystem::is_symlink(status)) return LocateThroughLinks(resolvedRoot, relative, found);
        if (!std::filesystem::exists(status)) return Lookup::Missing;
    }
    found = std::move(walked);
    return Lookup::Found;
}

}  // namespace eq
