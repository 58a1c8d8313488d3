#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeSnapshot.h"
#include "support/CallLog.h"

namespace eq {
namespace {

// Keeps a count of its own, which only its reuse hook puts back.
class Tally : public Component {
public:
    int count = 0;
    int reuses = 0;
    void Update() override { ++count; }
    void OnReuse() override {
        count = 0;
        ++reuses;
    }
};

struct Tree {
    GameObject* root;
    GameObject* moving;
    GameObject* hidden;
    Tally* tally;
    test::CallLog* log;
};

Tree Build(Scene& scene, std::vector<std::string>& calls) {
    Tree tree{};
    tree.root = scene.CreateGameObject("Root");
    tree.moving = scene.CreateGameObject("Moving", tree.root->transform());
    tree.moving->transform()->SetLocalPosition({1, 2, 3});
    tree.tally = tree.moving->AddComponent<Tally>();
    tree.log = tree.moving->AddComponent<test::CallLog>();
    tree.log->calls = &calls;
    tree.hidden = scene.CreateGameObject("Hidden", tree.root->transform());
    tree.hidden->SetActive(false);
    return tree;
}

// A tree played with (moved, switched, a call booked) and put back while switched off: poses and
// switches are as taken, the booked call is dropped, each component's own state went through its hook,
// and switched on again it starts over as a new component does: OnEnable, then Start before any Update.
TEST(TreeSnapshotTest, PuttingATreeBackRestoresPosesAndSwitchesAndStartsItsComponentsAgain) {
    std::vector<std::string> calls;  // outlives the scene, whose objects log into it as they go
    test::SceneContext context;
    const Tree tree = Build(context.scene, calls);
    TreeSnapshot asBuilt;
    asBuilt.Take(*tree.root);
    context.Frames(3);
    ASSERT_EQ(tree.tally->count, 3);

    bool called = false;
    tree.tally->Invoke([&called] { called = true; }, 0.5f);
    tree.moving->transform()->SetLocalPosition({9, 9, 9});
    tree.moving->transform()->SetLocalScale({2, 2, 2});
    tree.hidden->SetActive(true);
    tree.log->SetEnabled(false);
    tree.root->transform()->SetLocalPosition({5, 0, 0});
    tree.root->SetActive(false);

    ASSERT_TRUE(asBuilt.Restore(*tree.root));
    EXPECT_EQ(tree.moving->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(tree.moving->transform()->localScale(), glm::vec3(1));
    EXPECT_FALSE(tree.hidden->activeSelf());
    EXPECT_TRUE(tree.log->enabled());
    EXPECT_EQ(tree.tally->reuses, 1);
    EXPECT_EQ(tree.tally->count, 0);
    EXPECT_FALSE(tree.root->activeSelf()) << "the root's switch is the caller's";
    EXPECT_EQ(tree.root->transform()->localPosition(), glm::vec3(5, 0, 0)) << "so is its pose";

    calls.clear();
    tree.root->SetActive(true);
    context.Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update",
                                               "c.LateUpdate", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
    EXPECT_EQ(tree.tally->count, 2) << "no Update in the frame it was switched on, as a new one";
    context.Frames(60);
    EXPECT_FALSE(called) << "the call booked before it was put back";
}

// A tree whose objects or components changed since it was taken cannot be put back as it was.
TEST(TreeSnapshotTest, ATreeWhoseObjectsOrComponentsChangedIsNotPutBack) {
    struct Case {
        const char* change;
        std::function<void(Scene&, const Tree&)> apply;
    };
    const Case cases[] = {
        {"a child destroyed", [](Scene& scene, const Tree& tree) { scene.Destroy(tree.hidden); }},
        {"a component destroyed", [](Scene& scene, const Tree& tree) { scene.Destroy(tree.tally); }},
        {"a child added",
         [](Scene& scene, const Tree& tree) { scene.CreateGameObject("Extra", tree.moving->transform()); }},
        {"a component added", [](Scene&, const Tree& tree) { tree.hidden->AddComponent<Tally>(); }},
        {"children reordered",
         [](Scene&, const Tree& tree) { tree.hidden->transform()->SetSiblingIndex(0); }},
        {"a child moved out", [](Scene&, const Tree& tree) { tree.hidden->transform()->SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::vector<std::string> calls;
        test::SceneContext context;
        const Tree tree = Build(context.scene, calls);
        TreeSnapshot asBuilt;
        asBuilt.Take(*tree.root);
        EXPECT_TRUE(asBuilt.Matches(*tree.root));
        c.apply(context.scene, tree);
        context.Frames(1);
        tree.moving->transform()->SetLocalPosition({9, 9, 9});
        tree.root->SetActive(false);
        EXPECT_FALSE(asBuilt.Matches(*tree.root));
        EXPECT_FALSE(asBuilt.Restore(*tree.root));
        EXPECT_EQ(tree.moving->transform()->localPosition(), glm::vec3(9, 9, 9)) << "left as it is";
    }
}

}  // namespace
}  // namespace eq
