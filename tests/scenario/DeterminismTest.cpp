#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "design/DesignData.h"
#include "flow/GameContent.h"
#include "core/SavedData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/App.h"

namespace {

// Every object of the scene with its place in the world, as text: two runs that agree on this agree on
// which layers were drawn, where everything moved and which pages are open.
void Describe(const eq::Transform& node, std::string& out) {
    const glm::vec3 p = node.position();
    char line[160];
    std::snprintf(line, sizeof line, "%s %d %.3f %.3f %.3f\n", node.gameObject()->name().c_str(),
                  node.gameObject()->activeInHierarchy() ? 1 : 0, p.x, p.y, p.z);
    out += line;
    for (const eq::Transform* child : node.children()) Describe(*child, out);
}

std::size_t RunOnce(std::uint32_t seed) {
    eq::Time::Reset();
    const auto folder =
        std::filesystem::temp_directory_path() / ("eq-determinism-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    eq::LaunchOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = folder.string();
    std::string state;
    {
        eq::App app(options);
        EXPECT_TRUE(app.Start());
        RegisterGameContent();
        EXPECT_NE(InstantiateScene(app.scene(), "Game"), nullptr);
        app.input().SetScript(eq::InputSystem::Tap(10, {270, 300}));  // starts the level
        app.loop().RunFrames(240, 1.0f / 60.0f);
        for (const eq::GameObject* root : app.scene().RootObjects()) Describe(*root->transform(), state);
    }
    SavedData::ResetForTests();
    DesignData::ResetForTests();
    eq::Log::SetEnabled(true);
    std::filesystem::remove_all(folder);
    return std::hash<std::string>{}(state);
}

TEST(Determinism, TheSameSeedAndInputGiveTheSameRun) {
    const std::size_t first = RunOnce(7);
    EXPECT_EQ(RunOnce(7), first);
}

}  // namespace
