#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace eq {
namespace {

std::vector<std::string> ChildNames(const Transform& parent) {
    std::vector<std::string> names;
    for (const Transform* child : parent.children()) names.push_back(child->gameObject()->name());
    return names;
}

// Freeing the dead at the end of a frame takes them out of their parents' lists in one pass; what
// stays must keep its order and its links whichever children, parents and grandchildren die together.
// The tree: Root with children 0 to 4, and 0 with children A and B.
TEST(Detach, TheLivingKeepTheirOrderWhoeverDiesTogether) {
    struct Case {
        std::vector<std::string> dying;
        std::vector<std::string> underRoot;
        std::vector<std::string> underFirst;  // under 0, when it lives
    };
    const std::vector<Case> cases = {
        {{}, {"0", "1", "2", "3", "4"}, {"A", "B"}}, {{"1"}, {"0", "2", "3", "4"}, {"A", "B"}},
        {{"4"}, {"0", "1", "2", "3"}, {"A", "B"}},   {{"0", "2", "4"}, {"1", "3"}, {}},
        {{"4", "3", "2", "1", "0"}, {}, {}},         {{"A"}, {"0", "1", "2", "3", "4"}, {"B"}},
        {{"B", "0"}, {"1", "2", "3", "4"}, {}},      {{"A", "B", "3"}, {"0", "1", "2", "4"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.dying));
        Scene scene;
        GameObject* root = scene.CreateGameObject("Root");
        for (const char* name : {"0", "1", "2", "3", "4"}) scene.CreateGameObject(name, root->transform());
        Transform* first = root->transform()->GetChild(0);
        for (const char* name : {"A", "B"}) scene.CreateGameObject(name, first);
        for (const std::string& name : c.dying) {
            Transform* dying = name == "A" || name == "B" ? first->Find(name) : root->transform()->Find(name);
            scene.Destroy(dying->gameObject());
        }
        scene.EndOfFrame();

        EXPECT_EQ(ChildNames(*root->transform()), c.underRoot);
        for (const Transform* child : root->transform()->children())
            EXPECT_EQ(child->parent(), root->transform());
        const bool firstLives = !c.underRoot.empty() && c.underRoot.front() == "0";
        if (firstLives) {
            EXPECT_EQ(ChildNames(*first), c.underFirst);
        }
        EXPECT_EQ(scene.ObjectCount(), 1 + c.underRoot.size() + (firstLives ? c.underFirst.size() : 0));
    }
}

// Tearing down a wide tree visits each child once: a scene of many siblings goes in one frame.
TEST(Detach, AWideTreeIsFreedInOneFrame) {
    Scene scene;
    GameObject* root = scene.CreateGameObject("Root");
    GameObject* keeper = scene.CreateGameObject("Keeper");
    for (int i = 0; i < 20000; ++i) scene.CreateGameObject("Post", root->transform());
    for (int i = 0; i < 20000; ++i) scene.CreateGameObject("Kept", keeper->transform());
    for (int i = 0; i < 20000; i += 2) scene.Destroy(keeper->transform()->GetChild(i)->gameObject());
    scene.Destroy(root);
    scene.EndOfFrame();
    EXPECT_EQ(scene.ObjectCount(), 10001u);
    EXPECT_EQ(keeper->transform()->childCount(), 10000);
}

}  // namespace
}  // namespace eq
