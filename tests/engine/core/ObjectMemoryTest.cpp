#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/CallLog.h"

namespace eq {
namespace {

class Marker : public Component {
public:
    int value = 0;
};

// A tree of objects built, destroyed and built again: the second one lives in the memory of the first
// (its objects, transforms, components and liveness records take nothing from the heap but the record a
// reference to the first still holds), is whole, and references to the first read empty.
TEST(ObjectMemoryTest, ObjectsMadeAfterOthersWentReuseTheirMemoryAndOldReferencesReadEmpty) {
    test::SceneContext context;
    const auto build = [&context] {
        GameObject* root = context.scene.CreateGameObject("Root");
        for (int i = 0; i < 20; ++i) {
            GameObject* child = context.scene.CreateGameObject("Child", root->transform());
            child->AddComponent<Marker>()->value = i;
        }
        return root;
    };
    GameObject* first = build();
    const Ref<Marker> firstMarker = first->transform()->GetChild(3)->gameObject()->GetComponent<Marker>();
    const InstanceId firstId = first->GetInstanceID();
    context.scene.Destroy(first);
    context.Frames(1);
    EXPECT_FALSE(firstMarker) << "a reference to a destroyed component";

    const long before = Object::HeapAllocations();
    GameObject* second = build();
    EXPECT_EQ(Object::HeapAllocations() - before, 1)
        << "only a liveness record: the old reference still holds its own, so none is handed on";
    EXPECT_NE(second->GetInstanceID(), firstId);
    ASSERT_EQ(second->transform()->childCount(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(second->transform()->GetChild(i)->gameObject()->GetComponent<Marker>()->value, i);
    EXPECT_FALSE(firstMarker) << "still empty with new objects where the old ones were";
    const Ref<Marker> secondMarker = second->transform()->GetChild(3)->gameObject()->GetComponent<Marker>();
    EXPECT_TRUE(secondMarker);
}

}  // namespace
}  // namespace eq
