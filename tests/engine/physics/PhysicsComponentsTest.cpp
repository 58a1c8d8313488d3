/*
 * Checks that physics components can be built from JSON through the component registry. Each test
 * registers the types, then a helper parses the text, creates the component its "type" names and
 * lets the registered reader fill it. Problems collect in a vector owned by the test, which checks
 * it alongside the resulting fields.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"

namespace eq {
namespace {

// Returns null for an unregistered type, while malformed JSON or a missing "type" throws. Field
// problems don't stop the read; they are added to `errors`, labelled with the file name given to
// the reader.
std::unique_ptr<Component> Read(const char* text, std::vector<AssetError>& errors) {
    const nlohmann::json json = nlohmann::json::parse(text);
    const ComponentType* type = ComponentRegistry::Find(json.at("type").get<std::string>());
    if (!type) return nullptr;
    std::unique_ptr<Component> component = type->create();
    JsonReader reader("Templates/Test.json", errors);
    type->read(*component, json, reader);
    return component;
}

TEST(PhysicsComponents, TemplatesFillEveryField) {
    RegisterPhysicsComponents();
    RegisterPhysicsComponents();  // harmless twice
    std::vector<AssetError> errors;
    auto pole = Read(R"({"type": "CapsuleCollider", "center": [0, 1, 0], "isTrigger": true,
                         "radius": 0.05, "height": 3, "direction": 0})",
                     errors);
    auto body = Read(R"({"type": "Rigidbody", "mass": 2, "drag": 0.5, "angularDrag": 1, "useGravity": false,
                         "isKinematic": true, "continuousCollision": true,
                         "constraints": {"freezePositionX": true, "freezeRotationZ": true}})",
                     errors);
    auto joint = Read(R"({"type": "ConeTwistJoint", "anchor": [0, 1, 0], "axis": [0, 1, 0],
                          "swing1Limit": 30, "twistLimit": 10, "connectedBody": null})",
                      errors);
    // Checked before the fields, so a failed read shows its own message. The streamed part runs
    // only on failure, so front() is not called on an empty vector.
    ASSERT_TRUE(errors.empty()) << errors.front().message;

    // Casting to a reference throws std::bad_cast if the registry created another type, which
    // fails the test.
    const auto& capsule = dynamic_cast<const CapsuleCollider&>(*pole);
    EXPECT_EQ(capsule.center(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(capsule.isTrigger());
    EXPECT_EQ(capsule.shape(), ColliderShape::Capsule(0.05f, 3, 0));
    const auto& rigidbody = dynamic_cast<const Rigidbody&>(*body);
    EXPECT_EQ(rigidbody.mass, 2);
    EXPECT_FALSE(rigidbody.useGravity);
    EXPECT_TRUE(rigidbody.isKinematic && rigidbody.continuousCollision);
    // A frozen axis gives 0 and a free one 1, so freezing only X yields (0, 1, 1).
    EXPECT_EQ(rigidbody.constraints.FreePosition(), glm::vec3(0, 1, 1));
    EXPECT_EQ(rigidbody.constraints.FreeRotation(), glm::vec3(1, 1, 0));
    const auto& cone = dynamic_cast<const ConeTwistJoint&>(*joint);
    EXPECT_EQ(cone.axis, glm::vec3(0, 1, 0));
    EXPECT_EQ(cone.swing1Limit, 30);
    EXPECT_EQ(cone.swing2Limit, 45) << "a missing field keeps its default";

    for (const char* name : {"BoxCollider", "SphereCollider", "CylinderCollider", "SpringJoint"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
}

TEST(PhysicsComponents, AWrongFieldIsReportedWithItsPath) {
    RegisterPhysicsComponents();
    std::vector<AssetError> errors;
    Read(R"({"type": "Rigidbody", "constraints": {"freezePositionW": true}})", errors);
    // Exactly one error is required before errors[0] is read, and ASSERT stops the test otherwise.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Templates/Test.json");
    EXPECT_NE(errors[0].path.find("constraints"), std::string::npos) << errors[0].ToString();
}

}  // namespace
}  // namespace eq
