#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/App.h"

namespace eq {
namespace {

// Headless runs are the same on every machine: no sound device and no game controller is opened.
TEST(AppStart, AHeadlessRunOpensNoGameControllers) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("eq-app-start-" + std::to_string(::getpid()));
    LaunchOptions options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = folder.string();
    {
        App app(options);
        ASSERT_TRUE(app.Start());
        EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace eq
