/*
 * Treats the pole as a chain of points and checks how it is laid out, cut, lengthened, pinned to
 * rails and pushed. MakePole takes the length, the width resolution (10, or 12 points, unless
 * given) and a visual that the middle pair follows. Points are numbered from the left end at minus
 * half the length to the right end at plus half. Most results are read straight after the call;
 * the cut pieces also need physics steps, because their push is a force.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "PoleTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "pole/PoleVisualBase.h"

namespace {

using pole_test::PoleFixture;

class PoleChainTest : public PoleFixture {};

// The expected count is the resolution, made odd, plus one: 10 becomes 11 and gives 12 points, 11
// gives 12 as well, and 2 becomes 3 and gives 4.
struct Resolution {
    int widthResolution;
    int points;
};

TEST_F(PoleChainTest, AnEvenResolutionIsRaisedByOneSoTheChainHasAMiddlePair) {
    for (const Resolution& c : {Resolution{10, 12}, {11, 12}, {4, 6}, {2, 4}}) {
        SCOPED_TRACE(c.widthResolution);
        EXPECT_EQ(MakePole<PoleVisualBase>(3, c.widthResolution)->PointCount(), c.points);
    }
}

TEST_F(PoleChainTest, PointsAreEvenlySpacedAlongTheLengthOnTheRestLine) {
    PoleVisualBase* pole = MakePole<PoleVisualBase>(2);
    ASSERT_EQ(pole->PointCount(), 12);
    EXPECT_FLOAT_EQ(pole->pointsOffset, 2.0f / 11);
    for (int i = 0; i < 12; ++i) {
        const glm::vec3 p = pole->pointSettings[static_cast<std::size_t>(i)].Position;
        EXPECT_NEAR(p.x, -1 + 2.0f * static_cast<float>(i) / 11, 1e-6f) << i;
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.z, 0);
    }
    // An even count puts no point at the centre; points 5 and 6 lie half a gap of 2/11 to either
    // side of it.
    EXPECT_NEAR(pole->pointSettings[5].Position.x, -1.0f / 11, 1e-6f);
    EXPECT_NEAR(pole->pointSettings[6].Position.x, 1.0f / 11, 1e-6f);
}

TEST_F(PoleChainTest, OnlyTheMiddlePairFollowsTheCharacterVisual) {
    eq::Transform* visual = context.scene.CreateGameObject("Visual")->transform();
    // An x of 5 is far off a pole that spans -1 to 1, so an x copied from the visual could not go
    // unnoticed.
    visual->SetLocalPosition({5, -0.2f, 0.1f});
    PoleVisualBase* pole = MakePole<PoleVisualBase>(2, 10, visual);
    for (int i = 0; i < 12; ++i) {
        const PointSetting& point = pole->pointSettings[static_cast<std::size_t>(i)];
        EXPECT_EQ(point.customPosition, i == 5 || i == 6) << i;
        EXPECT_EQ(point.target.get(), (i == 5 || i == 6) ? visual : nullptr) << i;
    }
    // A bound point keeps its place along the pole and takes only height and depth.
    PointSetting& bound = pole->pointSettings[5];
    // The point is handed its own position, so the new height and depth can come from nowhere but
    // the target.
    bound.UpdatePosition(bound.Position);
    EXPECT_NEAR(bound.Position.x, -1.0f / 11, 1e-6f);
    EXPECT_FLOAT_EQ(bound.Position.y, -0.2f);
    EXPECT_FLOAT_EQ(bound.Position.z, 0.1f);
}

// The pieces cut off a pole: the children of the level's node.
std::vector<eq::GameObject*> LoosePieces(LevelManager& levelManager) {
    std::vector<eq::GameObject*> pieces;
    // Takes the children in order and without a filter, so the count holds only while nothing else
    // hangs under the level's node.
    for (eq::Transform* child : levelManager.LevelTransform()->children())
        pieces.push_back(child->gameObject());
    return pieces;
}

TEST_F(PoleChainTest, ShorteningDropsBothCutEndsAsLoosePiecesPushedTowardEachOtherOnce) {
    PoleVisualBase* pole = MakePole<PoleVisualBase>(3);
    pole->leftTip = context.scene.CreateGameObject("LeftTip", pole->transform())->transform();
    pole->rightTip = context.scene.CreateGameObject("RightTip", pole->transform())->transform();
    // Moved off the origin so that the world positions of the pieces have to include the pole's
    // own.
    pole->transform()->SetPosition({0.5f, 1, 2});
    proto().cutObjectForce = 25;
    pole->UpdateSize(2);

    EXPECT_FLOAT_EQ(pole->CurrentSize(), 2);
    EXPECT_EQ(pole->PointCount(), 12);
    const std::vector<eq::GameObject*> pieces = LoosePieces(*levelManager);
    ASSERT_EQ(pieces.size(), 2u);
    // The right piece first, then the left one; each a straight pole of the cut length.
    const glm::vec3 expected[2] = {{2, 1, 2}, {-1, 1, 2}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        eq::GameObject* piece = pieces[static_cast<std::size_t>(i)];
        EXPECT_NEAR(piece->transform()->position().x, expected[i].x, 1e-5f);
        EXPECT_NEAR(piece->transform()->position().y, expected[i].y, 1e-5f);
        EXPECT_EQ(piece->GetComponent<PoleVisualBase>(), nullptr) << "a loose piece is never simulated";
        // No frame has run since the cut, so a child may still be listed here as long as it is
        // already marked destroyed.
        for (const eq::Transform* child : piece->transform()->children())
            EXPECT_TRUE(child->gameObject()->IsDestroyed()) << "the tips stay on the pole";
        ASSERT_NE(piece->GetComponent<eq::Rigidbody>(), nullptr);
        const auto& mesh = piece->GetComponent<eq::MeshRenderer>()->mesh();
        ASSERT_NE(mesh, nullptr);
        // The pole rebuilds its mesh in place, so a piece that shared it would change shape along
        // with the pole.
        ASSERT_NE(mesh, pole->GetComponent<eq::MeshRenderer>()->mesh());
        const auto [low, high] =
            std::minmax_element(mesh->vertices().begin(), mesh->vertices().end(),
                                [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x; });
        EXPECT_NEAR(low->x, -0.25f, 1e-5f);
        EXPECT_NEAR(high->x, 0.25f, 1e-5f);
    }

    // One step of the push: 25 N on 1 kg for 0.02 s; then the pieces coast.
    context.Steps(1);
    auto vx = [&](int i) {
        return pieces[static_cast<std::size_t>(i)]->GetComponent<eq::Rigidbody>()->velocity().x;
    };
    EXPECT_NEAR(vx(0), -0.5f, 1e-4f);
    EXPECT_NEAR(vx(1), 0.5f, 1e-4f);
    // A force still applied in these three steps would bring the speed to 4 x 0.5 = 2; an
    // unchanged 0.5 shows it acted once.
    context.Steps(3);
    EXPECT_NEAR(vx(0), -0.5f, 1e-4f);
    EXPECT_NEAR(vx(1), 0.5f, 1e-4f);
}

TEST_F(PoleChainTest, LengtheningOrKeepingTheLengthRebuildsTheChainWithoutPieces) {
    PoleVisualBase* pole = MakePole<PoleVisualBase>(3);
    // The boundary between cutting and growing: an equal length must not leave pieces of zero
    // length behind.
    pole->UpdateSize(3);
    pole->IncreaseSize(0.5f);
    EXPECT_FLOAT_EQ(pole->CurrentSize(), 3.5f);
    EXPECT_NEAR(pole->pointSettings.back().Position.x, 1.75f, 1e-6f);
    EXPECT_TRUE(LoosePieces(*levelManager).empty());
}

TEST_F(PoleChainTest, ALengthChangeLosesThePinsButKeepsTheRestrictionState) {
    PoleVisualBase* pole = MakePole<PoleVisualBase>(4);
    pole->SetRailRestriction(0);
    pole->UpdateSize(4.2f);
    // No visual was given, so the middle pair is unbound too and not one point may be marked. The
    // pins belong to the points, which the rebuild replaces, while the flag and the rail index
    // belong to the pole.
    for (const PointSetting& point : pole->pointSettings) EXPECT_FALSE(point.customPosition);
    EXPECT_TRUE(pole->inRestriction);
    EXPECT_EQ(pole->railIndex, 7);
}

// The pins mirror each other, so left and right add up to 11, and the sign of the distance makes
// no difference. With gaps of 4/11, a rail at 1.6 is nearest to point 10 at 1.64, and the pin goes
// one step inside it, to point 9 at 1.27. The stored rail index is the right pin for a distance of
// 0 and the left pin in the other cases.
struct RailCase {
    float distance;
    int left, right;
    int railIndex;
};

TEST_F(PoleChainTest, ARailPinsThePointsOneStepInsideItsReachAndTheReleaseFreesThem) {
    // On a pole of 4: a dive pins beside the middle pair, a rail at 1.6 two points in, a far rail the
    // points next to the ends.
    for (const RailCase& c :
         {RailCase{0, 4, 7, 7}, RailCase{1.6f, 2, 9, 2}, RailCase{-1.6f, 2, 9, 2}, RailCase{5, 1, 10, 1}}) {
        SCOPED_TRACE(c.distance);
        PoleVisualBase* pole = MakePole<PoleVisualBase>(4);
        // Lifted beforehand, so that the zero height checked below has to come from the pinning.
        pole->pointSettings[static_cast<std::size_t>(c.left)].Position.y = 0.3f;
        pole->SetRailRestriction(c.distance);
        EXPECT_TRUE(pole->inRestriction);
        EXPECT_EQ(pole->railIndex, c.railIndex);
        std::vector<int> pinned;
        for (int i = 0; i < pole->PointCount(); ++i)
            if (pole->pointSettings[static_cast<std::size_t>(i)].customPosition) pinned.push_back(i);
        EXPECT_EQ(pinned, (std::vector<int>{c.left, c.right}));
        EXPECT_EQ(pole->pointSettings[static_cast<std::size_t>(c.left)].Position.y, 0)
            << "pinned on the rest line";

        // Pinned points ignore what is written to them.
        PointSetting& pin = pole->pointSettings[static_cast<std::size_t>(c.right)];
        pin.UpdatePosition({0, 1, 0});
        EXPECT_EQ(pin.Position.y, 0);

        pole->ReleaseRestriction();
        EXPECT_FALSE(pole->inRestriction);
        for (const PointSetting& point : pole->pointSettings) EXPECT_FALSE(point.customPosition);
    }
}

TEST_F(PoleChainTest, ReleasingLeavesTheMiddlePairBound) {
    eq::Transform* visual = context.scene.CreateGameObject("Visual")->transform();
    PoleVisualBase* pole = MakePole<PoleVisualBase>(4, 10, visual);
    // A distance of 0 pins points 4 and 7, right next to the bound pair. Pins and bound points
    // carry the same customPosition mark, so the release has to tell them apart.
    pole->SetRailRestriction(0);
    pole->ReleaseRestriction();
    for (int i = 0; i < pole->PointCount(); ++i)
        EXPECT_EQ(pole->pointSettings[static_cast<std::size_t>(i)].customPosition, i == 5 || i == 6) << i;
}

TEST_F(PoleChainTest, GetIndexFindsTheNearestPointInTheWorldAndTheLowerOneOnATie) {
    // Length 11 over 11 segments: points at whole and half units, so the midpoints are exact.
    PoleVisualBase* pole = MakePole<PoleVisualBase>(11);
    // The shift makes GetIndex convert from world space: 10 - 3 is -3 on the pole, between point 2
    // at -3.5 and point 3 at -2.5.
    pole->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(pole->GetIndex({10 - 3, 0, 0}), 2) << "halfway between points 2 and 3";
    EXPECT_EQ(pole->GetIndex({10 - 2.9f, 0, 0}), 3);
    // Places beyond the pole give the end points instead of an index outside the chain.
    EXPECT_EQ(pole->GetIndex({100, 5, 0}), 11);
    EXPECT_EQ(pole->GetIndex({-100, 0, 0}), 0);
}

TEST_F(PoleChainTest, ImpulsesSetOrNudgeTheVelocities) {
    PoleVisualBase* pole = MakePole<PoleVisualBase>(11);
    pole->Hit(glm::vec3(0.6f, 0, 0), 3);  // nearest point 6, at 0.5
    // A positive force pushes down: 3 / -150 is -0.02. The 30 added next takes another 0.01 off
    // each point, so point 6 ends at -0.03 and point 0, which was still, at -0.01.
    EXPECT_FLOAT_EQ(pole->pointSettings[6].Velocity, 3.0f / -150);
    pole->AddVelocity(30);
    EXPECT_FLOAT_EQ(pole->pointSettings[6].Velocity, 3.0f / -150 - 0.01f);
    EXPECT_FLOAT_EQ(pole->pointSettings[0].Velocity, -0.01f);
    pole->Hit(99, 1);  // no such point: nothing
}

}  // namespace
