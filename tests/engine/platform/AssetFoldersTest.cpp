/*
 * Checks which resource roots FindAssetFolders picks for a named folder and for an empty name. A
 * failure comes back as an empty optional, with the reason in the error string.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/AssetFolders.h"

namespace eq {
namespace {

TEST(AssetFolders, AFolderNamedOnTheCommandLineComesFirstAndMustHoldResources) {
    const std::filesystem::path mod =
        std::filesystem::temp_directory_path() / ("eq-mod-" + std::to_string(::getpid()));
    // An empty Resources folder is enough: its presence is tested, not what it holds.
    std::filesystem::create_directories(mod / "Resources");
    std::string error;
    const std::optional<AssetFolders> named = FindAssetFolders(mod.string(), error);
    ASSERT_TRUE(named) << error;
    EXPECT_TRUE(named->replace);
    EXPECT_EQ(named->roots.front(), mod / "Resources");
    EXPECT_EQ(named->roots.size(), 2u) << "the generated sounds after it";

    // The same name is refused once the folder has gone, and the message gives the Resources path
    // that was looked for.
    std::filesystem::remove_all(mod);
    EXPECT_FALSE(FindAssetFolders(mod.string(), error).has_value());
    EXPECT_EQ(error, "--assets " + mod.string() + ": there is no folder " + (mod / "Resources").string());
}

// A test program runs from the build tree, not installed: the source assets stay and the build's
// sounds come after them.
TEST(AssetFolders, ARunFromTheBuildTreeKeepsTheSourceAssets) {
    std::string error;
    const std::optional<AssetFolders> found = FindAssetFolders("", error);
    ASSERT_TRUE(found) << error;
    EXPECT_FALSE(found->replace);
    EXPECT_EQ(found->roots, std::vector<std::filesystem::path>{EQ_GENERATED_RESOURCES});
}

}  // namespace
}  // namespace eq
