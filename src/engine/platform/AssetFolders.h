#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eq {

// Where the game reads its assets from: the folders holding Resources/, searched in order.
struct AssetFolders {
    std::vector<std::filesystem::path> roots;
    // Replaces the roots Resources had; otherwise they are added after them (a build tree's own run
    // keeps the source assets Resources starts with).
    bool replace = false;
};

// Finds the assets at run time. `assetsOption` (--assets DIR) names a folder holding Resources/; the
// sounds the build generates are searched after it. Without it an installed game uses the copy installed
// beside it (<bin>/../share/equilibrist), and a game run from its build tree the source assets and the
// build's generated sounds. Nothing, with `error` set, when the folder named or found is not there.
std::optional<AssetFolders> FindAssetFolders(const std::string& assetsOption, std::string& error);

// Finds the folders and hands them to Resources; false, with the reason logged, when there are none.
bool UseAssetFolders(const std::string& assetsOption);

}  // namespace eq
