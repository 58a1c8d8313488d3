/*
 * Checks both kinds of single instance: one made on first access, and one that is a component in a
 * scene. The component kind refuses a second instance while the first lives, and frees its place
 * once the first is destroyed.
 */
#include <gtest/gtest.h>

#include "helpers/HelperLogCapture.h"
#include "helpers/Singleton.h"
#include "helpers/SingletonBehaviour.h"
#include "support/CallLog.h"

namespace {

struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST(Singleton, TheFirstAccessMakesTheOneInstance) {
    Counter* first = Counter::Instance();
    ASSERT_NE(first, nullptr);
    first->value = 5;
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(Counter::Instance()->value, 5);
}

struct Manager : SingletonBehaviour<Manager> {};

TEST(SingletonBehaviour, ASecondInstanceRemovesItselfAndNamesItsObject) {
    HelperLogCapture log;
    eq::test::SceneContext context;
    Manager* first = context.scene.CreateGameObject("first")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);

    eq::GameObject* secondObject = context.scene.CreateGameObject("second");
    Manager* second = secondObject->AddComponent<Manager>();
    // The duplicate is marked destroyed at once, but it leaves its object only after a frame. The
    // object itself stays, unlike the component.
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(log.errors, std::vector<std::string>{"An instance of this singleton already exists. second"});
    context.Frames(1);
    EXPECT_EQ(secondObject->GetComponent<Manager>(), nullptr);

    // Once the instance is gone, a new one takes its place.
    context.scene.Destroy(first->gameObject());
    context.Frames(1);
    // After its object is gone the instance reads as null, not as a stale pointer, and that lets
    // the third one take over.
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager* third = context.scene.CreateGameObject("third")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), third);
}

}  // namespace
