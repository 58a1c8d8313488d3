/*
 * Chooses the folders assets are read from and registers them with Resources. FindAssetFolders
 * tries the folder named on the command line, then the installed copy, then the build's source
 * assets, and the first that applies decides. UseAssetFolders applies that choice or logs why
 * there is none.
 */
#include "engine/platform/AssetFolders.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#ifndef EQ_INSTALLED_DATA
// Relative to the executable's folder: a program in /usr/bin gets /usr/share/equilibrist.
#define EQ_INSTALLED_DATA "../share/equilibrist"
#endif

namespace eq {

namespace {

// The overload with an error code does not throw, so a path that is missing or cannot be examined
// simply counts as no folder.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The installed data folder beside the running executable, when there is one.
std::optional<std::filesystem::path> InstalledData() {
    std::error_code error;
    // Linux links this path to the running executable, so the working directory plays no part. If
    // it cannot be read, the game counts as not installed.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const std::filesystem::path data = (executable.parent_path() / EQ_INSTALLED_DATA).lexically_normal();
    if (!IsFolder(data / "assets" / "Resources")) return std::nullopt;
    return data;
}

// Where the generated sounds are: the installed copy's, else the build tree's.
std::filesystem::path GeneratedResources(const std::optional<std::filesystem::path>& installed) {
    if (installed) return *installed / "generated" / "Resources";
    return EQ_GENERATED_RESOURCES;
}

}  // namespace

std::optional<AssetFolders> FindAssetFolders(const std::string& assetsOption, std::string& error) {
    const std::optional<std::filesystem::path> installed = InstalledData();
    if (!assetsOption.empty()) {
        const std::filesystem::path resources = std::filesystem::path(assetsOption) / "Resources";
        // A named folder that is missing is an error, with no fallback to the installed copy, so a
        // mistyped path is noticed.
        if (!IsFolder(resources)) {
            error = "--assets " + assetsOption + ": there is no folder " + resources.string();
            return std::nullopt;
        }
        return AssetFolders{{resources, GeneratedResources(installed)}, true};
    }
    if (installed)
        return AssetFolders{{*installed / "assets" / "Resources", GeneratedResources(installed)}, true};
    if (!IsFolder(EQ_SOURCE_ASSETS "/Resources")) {
        error = "no assets found: not installed beside the executable (" EQ_INSTALLED_DATA
                "/assets), and the build's source folder " EQ_SOURCE_ASSETS
                " is gone; name the folder with --assets DIR";
        return std::nullopt;
    }
    return AssetFolders{{EQ_GENERATED_RESOURCES}, false};
}

bool UseAssetFolders(const std::string& assetsOption) {
    std::string error;
    const std::optional<AssetFolders> folders = FindAssetFolders(assetsOption, error);
    if (!folders) {
        Log::Error(error);
        return false;
    }
    // Replacing has to come before adding, or it would discard the roots just added.
    if (folders->replace) Resources::SetRoot(folders->roots.front());
    for (const std::filesystem::path& root : folders->roots) Resources::AddRoot(root);
    return true;
}

}  // namespace eq
