#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

using Target = int (*)(const std::uint8_t*, std::size_t);

// Every file of the folders, sorted, so a failure names the same case each run.
std::vector<fs::path> Cases(std::initializer_list<fs::path> folders) {
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file() && it->path().filename() != ".keep") files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void RunAll(Target target, const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

const fs::path kFuzz = EQ_FUZZ_DIR;

// The cases the fuzzers found (and the seeds they start from) stay fixed: each runs under the
// sanitizers of the build, so a fault that comes back fails here.
TEST(FuzzCases, DesignFilesAndTemplates) {
    const auto files = Cases({kFuzz / "regressions/design_json", fs::path(EQ_SOURCE_ASSETS) / "Resources"});
    std::vector<fs::path> json;
    for (const fs::path& file : files)
        if (file.extension() == ".json" || file.parent_path().filename() == "design_json") json.push_back(file);
    ASSERT_FALSE(json.empty());
    RunAll(eq::fuzz::DesignJson, json);
}

TEST(FuzzCases, SavedValues) {
    const auto files = Cases({kFuzz / "regressions/saved_values", kFuzz / "seeds/saved_values"});
    ASSERT_FALSE(files.empty());
    RunAll(eq::fuzz::SavedValues, files);
    eq::PlayerPrefs::Close();
}

TEST(FuzzCases, TouchScripts) {
    const auto files = Cases({kFuzz / "regressions/touch_script", kFuzz / "seeds/touch_script"});
    ASSERT_FALSE(files.empty());
    RunAll(eq::fuzz::TouchScript, files);
}

}  // namespace
