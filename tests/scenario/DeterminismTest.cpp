#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenario/GameRun.h"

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
    // A tap that starts the level, then a hold and a release into the running level.
    const auto game = RunGame({.frames = 240,
                               .script = "9 down 270 660\n10 up 270 660\n60 down 270 480\n100 up 270 480\n",
                               .seed = seed});
    std::string state;
    for (const eq::GameObject* root : game->app().scene().RootObjects()) Describe(*root->transform(), state);
    return std::hash<std::string>{}(state);
}

TEST(Determinism, TheSameSeedAndInputGiveTheSameRun) {
    const std::size_t first = RunOnce(7);
    EXPECT_EQ(RunOnce(7), first);
}

}  // namespace
