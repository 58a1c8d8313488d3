/*
 * Loads the characters named in the store settings and checks that their templates fit what the
 * character code expects. SetUp gathers their names and paths into `looks`, and both tests go
 * through that list, using Make to put one character at a time into a physics context of its own.
 * The first test inspects the structure: tags, layers, capsule, pole parts, animation and bones.
 * The second lets the physics run, first with the character standing and then with its ragdoll
 * enabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camera/CameraComponents.h"
#include "design/DesignData.h"
#include "design/StoreSettings.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/platform/EngineComponents.h"
#include "helpers/HelperComponents.h"
#include "interactables/InteractableComponents.h"
#include "level/LevelComponents.h"
#include "player/Character.h"
#include "player/PlayerComponents.h"
#include "pole/PoleComponents.h"

namespace {

using eq::GameObject;
using eq::Rigidbody;
using eq::Transform;

// The character templates of the store's catalogue, as they ship.
class CharacterTemplates : public testing::Test {
protected:
    void SetUp() override {
        eq::RegisterEngineComponents();
        RegisterHelperComponents();
        RegisterLevelComponents();
        RegisterPoleComponents();
        RegisterCameraComponents();
        RegisterInteractableComponents();
        RegisterPlayerComponents();
        eq::Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources");
        // Drops design data that an earlier test may have left, after the root is set, so the
        // settings read below come from the shipped resources.
        DesignData::ResetForTests();
        for (const StorePrimaryDesign& coin : DesignData::StoreSettings().storePrimary)
            looks.push_back({coin.characterName, coin.characterPrefab, true});
        for (const PrimaryAchivementDesign& ach : DesignData::StoreSettings().achPrimary)
            looks.push_back({ach.characterInfo.characterName, ach.characterInfo.characterPrefab, false});
        // Guards against a list that loads empty or short, which would let the loops below pass
        // without checking much. The number has to change together with the catalogue. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_EQ(looks.size(), 14u);
    }

    // Returns null if the template can't be loaded or its root has no Character, so callers assert
    // on the result. Instantiation errors are reported here but don't stop the test. The object
    // belongs to the given context's scene, not to the caller.
    Character* Make(eq::test::PhysicsContext& context, const std::string& path, const glm::vec3& at) {
        const eq::Template* source = eq::Resources::Load<eq::Template>(path);
        if (!source) return nullptr;
        std::vector<eq::AssetError> errors;
        GameObject* root = eq::Instantiate(*source, context.scene, nullptr, errors);
        EXPECT_TRUE(errors.empty()) << eq::JoinErrors(errors);
        root->transform()->SetPosition(at);
        return root->GetComponent<Character>();
    }

    struct Look {
        std::string name, path;
        bool fromCoins;
    };
    std::vector<Look> looks;
};

// Adds the node itself before its children, so the root is part of the list too.
void Collect(Transform& node, std::vector<GameObject*>& out) {
    out.push_back(node.gameObject());
    for (Transform* child : node.children()) Collect(*child, out);
}

TEST_F(CharacterTemplates, EachHasTheBodyTheCharacterCodeWorksWith) {
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        // A new context for each look keeps the characters from meeting each other, as they are
        // all made at the same spot.
        eq::test::PhysicsContext context;
        Character* character = Make(context, look.path, {0, 0.5f, 0});
        ASSERT_NE(character, nullptr);
        GameObject* root = character->gameObject();
        EXPECT_EQ(root->name(), look.name);
        EXPECT_EQ(root->tag(), "Player");
        std::vector<GameObject*> all;
        Collect(*root->transform(), all);
        for (GameObject* object : all) EXPECT_EQ(object->layer(), 8) << object->name();

        // Standing on its capsule half a unit below the root, the pole's collider along x above it.
        auto* body = root->GetComponent<eq::CapsuleCollider>();
        ASSERT_NE(body, nullptr);
        // The lowest point of the capsule is its centre minus half its height: a height of 2 needs
        // a centre at y 0.5, since 0.5 - 1 = -0.5. That is why a root placed at y 0.5 stands on a
        // floor at y 0.
        EXPECT_FLOAT_EQ(body->center().y - body->height() / 2, -0.5f);
        ASSERT_TRUE(character->poleCollider && character->poleVisualContainer);
        EXPECT_EQ(character->poleCollider->direction(), 0);
        EXPECT_EQ(character->poleVisualContainer->parent(), character->poleCollider->transform());
        // The bend moves the model itself, so the pole's middle follows it.
        ASSERT_TRUE(character->characterVisual && character->lerpPosition);
        EXPECT_EQ(character->lerpPosition->transform(), character->characterVisual.get());
        // The order of children matters: the ragdoll has to be the first child, and the bone
        // search below reaches it by index.
        EXPECT_EQ(character->characterVisual->GetChild(0)->gameObject()->name(), "Ragdoll");

        // Every state the animator can start is a clip of the animation beside it.
        auto* animator = root->GetComponent<eq::Animator>();
        auto* animation = root->GetComponent<eq::Animation>();
        ASSERT_TRUE(animator && animation);
        for (const char* parameter : {"IsHolding", "IsGrounded", "OnRail", "Run", "Win"})
            EXPECT_TRUE(std::any_of(animator->parameters.begin(), animator->parameters.end(),
                                    [&](const eq::AnimatorParameter& p) { return p.name == parameter; }))
                << parameter;
        // Looks up the clip by name, so renaming a clip without changing the transition fails
        // here.
        for (const eq::AnimatorTransition& transition : animator->transitions)
            EXPECT_NE(animation->GetClip(transition.clip), nullptr) << transition.clip;

        // Every bone is its own body, jointed to the bone above it, still and without contact while alive.
        const std::vector<Rigidbody*> bones =
            character->characterVisual->GetChild(0)->gameObject()->GetComponentsInChildren<Rigidbody>(true);
        EXPECT_GE(bones.size(), 7u);
        for (Rigidbody* bone : bones) {
            // A bone that was not kinematic, or had an enabled collider, could push against the
            // character's own capsule while it is alive.
            EXPECT_TRUE(bone->isKinematic) << bone->gameObject()->name();
            for (eq::Collider* collider : bone->gameObject()->GetComponents<eq::Collider>())
                EXPECT_FALSE(collider->enabled()) << bone->gameObject()->name();
            // A bone without a joint is accepted, since the topmost one has no bone above it to
            // hang from.
            if (auto* joint = bone->GetComponent<eq::ConeTwistJoint>()) {
                // The search starts at the bone's parent, because starting at the bone would find
                // its own Rigidbody. It may pass over transforms that have no body.
                EXPECT_EQ(joint->connectedBody.get(),
                          bone->transform()->parent()->gameObject()->GetComponentInParent<Rigidbody>());
            }
        }

        if (look.fromCoins) {
            EXPECT_TRUE(character->backpack) << "a character bought with coins wears a pack";
        }
        // Achievement characters may go without a pack, but one that is there has to meet the same
        // rules.
        if (Backpack* pack = character->backpack.get()) {
            EXPECT_EQ(pack->backpackInstances.size(), 3u);
            EXPECT_EQ(pack->spine->gameObject()->name(), "Spine");
            std::vector<bool> shown;
            for (const auto& instance : pack->backpackInstances)
                shown.push_back(instance->gameObject()->activeSelf());
            // Just the first pack may be active in the template, which is the state the Backpack
            // starts from.
            EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
        }
    }
}

// Alive, the character stands still on a floor; dead, its bones tumble and come to rest on it without
// flying apart.
TEST_F(CharacterTemplates, EachStandsOnAFloorAndGoesLimpWhenItDies) {
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        eq::test::PhysicsContext context;
        // The box is 1 high and centred at y -0.5, so its top is at y 0, exactly where the capsule
        // of a root at y 0.5 ends.
        context.Box("Floor", {0, -0.5f, 0}, {6, 1, 6});
        Character* character = Make(context, look.path, {0, 0.5f, 0});
        ASSERT_NE(character, nullptr);
        // Gives the character time to sink, slide or bounce if its capsule doesn't fit; the root
        // may end at most 0.02 from where it began.
        context.Steps(50);
        EXPECT_NEAR(character->transform()->position().y, 0.5f, 0.02f);

        Transform* hips = character->characterVisual->Find("Ragdoll/Hips");
        Transform* head = hips->Find("Spine/Head");
        ASSERT_TRUE(hips && head);
        // Stored as a number before the ragdoll is enabled, because `head` itself moves with the
        // fall.
        const float standingHead = head->position().y;
        // Comes before the ragdoll is enabled, so that the pack already rides on the spine's body
        // when the bones begin to fall.
        if (character->backpack) character->backpack->AttachToSpine();
        // Has to come before the velocities are set, as the bones are kinematic while the
        // character is alive.
        character->EnableRagdoll();
        // It dies on the run, thrown forward.
        for (Rigidbody* bone : character->gameObject()->GetComponentsInChildren<Rigidbody>())
            bone->SetVelocity({0, 0, 3});
        // Long enough for the bones to fall and settle, since the checks below ask for a body
        // almost at rest.
        context.Steps(200);

        EXPECT_LT(head->position().y, standingHead - 0.3f) << "it falls down";
        for (Rigidbody* bone : character->gameObject()->GetComponentsInChildren<Rigidbody>()) {
            const Transform* at = bone->transform();
            // Measured from the hips, not from the starting point, so the body may slide forward
            // as a whole but a bone torn from its joint is noticed.
            EXPECT_LT(glm::distance(at->position(), hips->position()), 0.8f) << at->gameObject()->name();
            // The floor's top is at y 0; the 0.05 leaves room for the slight overlap of resting
            // contacts.
            EXPECT_GT(at->position().y, -0.05f) << at->gameObject()->name() << " sinks into the floor";
            EXPECT_LT(glm::length(bone->velocity()), 0.3f) << at->gameObject()->name() << " still moves";
        }
    }
}

}  // namespace
