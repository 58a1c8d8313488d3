/*
 * Checks the tube mesh that is wrapped around the pole's chain. The tests change the look or the
 * points through public fields, which reach the mesh at the next CreateMesh, frame or length
 * change, and then read the vertices back from the renderer. Vertices are stored ring after ring
 * from the left end, pipeResolution to a ring, so averaging one ring gives the tube's centre line
 * there. The mesh object stays the same across rebuilds, and its version tells whether one took
 * place.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "PoleTestSupport.h"
#include "pole/PoleVisualBase.h"

namespace {

using pole_test::PoleFixture;

class PoleMeshTest : public PoleFixture {
protected:
    const eq::Mesh& MeshOf(const PoleVisualBase& pole) {
        return *pole.GetComponent<eq::MeshRenderer>()->mesh();
    }

    // The centre of ring k of the tube.
    glm::vec3 RingCentre(const PoleVisualBase& pole, int k) {
        // Ring k starts at vertex k * pipeResolution: with 6 sides, ring 4 is vertices 24 to 29.
        // The ring must exist and have at least one side, as neither is checked here.
        const auto& vertices = MeshOf(pole).vertices();
        glm::vec3 sum(0);
        for (int j = 0; j < pole.pipeResolution; ++j)
            sum += vertices[static_cast<std::size_t>(k * pole.pipeResolution + j)];
        return sum / static_cast<float>(pole.pipeResolution);
    }

    // A chain with a kink, so a smoothed tube and the raw chain part.
    PoleVisualBase* KinkedPole(int smoothness) {
        PoleVisualBase* pole = MakePole<PoleVisualBase>(2);
        pole->smoothness = smoothness;
        // The neighbours stay at 0, which makes both kinks sharp enough for smoothing to flatten
        // them visibly.
        pole->pointSettings[3].Position.y = 0.4f;
        pole->pointSettings[8].Position.y = -0.2f;
        pole->CreateMesh();
        return pole;
    }
};

// On 12 points there are 12 rings for a smoothness of 0 or 1 and 36 for 3. Each side between two
// rings takes 6 indices: 12 rings of 6 sides give 72 vertices and 11 x 6 x 6 = 396 indices, and 36
// rings give 216 and 35 x 36 = 1260. Without sides the mesh is empty.
struct TubeCase {
    int smoothness, pipeResolution;
    int vertices, indices;
};

TEST_F(PoleMeshTest, TheTubeHasARingPerCurveSampleAndTwoTrianglesPerSideBetweenRings) {
    for (const TubeCase& c : {TubeCase{1, 6, 72, 396}, TubeCase{3, 6, 216, 1260}, TubeCase{0, 8, 96, 528},
                              TubeCase{1, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "smoothness " << c.smoothness << ", sides " << c.pipeResolution);
        PoleVisualBase* pole = MakePole<PoleVisualBase>(2);
        pole->smoothness = c.smoothness;
        pole->pipeResolution = c.pipeResolution;
        pole->CreateMesh();
        EXPECT_EQ(MeshOf(*pole).vertexCount(), c.vertices);
        EXPECT_EQ(MeshOf(*pole).GetTriangles().size(), static_cast<std::size_t>(c.indices));
    }
}

// A pole at rest keeps its tube; a point that moves, or a thicker look, builds it again.
TEST_F(PoleMeshTest, TheTubeIsBuiltAgainOnlyWhenItsPointsOrItsLookChange) {
    PoleVisualBase* pole = MakePole<PoleVisualBase>(2);
    pole->smoothness = 0;  // a ring on each point
    pole->CreateMesh();
    // Read after the smoothness has been applied, so that this change cannot count as a rebuild
    // later.
    const std::uint64_t built = MeshOf(*pole).version();
    pole->CreateMesh();
    EXPECT_EQ(MeshOf(*pole).version(), built) << "nothing changed";

    pole->pointSettings[4].Position.y = -0.3f;
    pole->CreateMesh();
    EXPECT_NE(MeshOf(*pole).version(), built) << "a point moved";
    EXPECT_NEAR(RingCentre(*pole, 4).y, -0.3f, 1e-5f);

    // Taken afresh, because against the first version the thickness check would pass on account of
    // the bend alone.
    const std::uint64_t bent = MeshOf(*pole).version();
    pole->thickness *= 2;
    pole->CreateMesh();
    EXPECT_NE(MeshOf(*pole).version(), bent) << "the tube got thicker";
}

TEST_F(PoleMeshTest, RingsStartForwardAndTurnUpAtTheTubesRadius) {
    PoleVisualBase* pole = MakePole<PoleVisualBase>(2);
    // Four sides put the vertices a quarter turn apart, so vertex 0 points along z and vertex 1
    // along y. The thickness is the radius, not the diameter: around the end at (-1, 0, 0) they
    // lie at (-1, 0, 0.1) and (-1, 0.1, 0).
    pole->pipeResolution = 4;
    pole->thickness = 0.1f;
    pole->CreateMesh();
    const auto& vertices = MeshOf(*pole).vertices();
    const glm::vec3 end = pole->pointSettings[0].Position;
    EXPECT_NEAR(glm::distance(vertices[0], end + glm::vec3(0, 0, 0.1f)), 0, 1e-6f);
    EXPECT_NEAR(glm::distance(vertices[1], end + glm::vec3(0, 0.1f, 0)), 0, 1e-6f);
    // Normals point away from the pole's axis.
    EXPECT_GT(MeshOf(*pole).normals()[1].y, 0.9f);
}

TEST_F(PoleMeshTest, WithoutSmoothingTheTubeFollowsTheRawChain) {
    PoleVisualBase* pole = KinkedPole(0);
    for (int k = 0; k < pole->PointCount(); ++k)
        EXPECT_NEAR(
            glm::distance(RingCentre(*pole, k), pole->pointSettings[static_cast<std::size_t>(k)].Position), 0,
            1e-5f)
            << k;
}

TEST_F(PoleMeshTest, SmoothingKeepsTheEndsButCutsTheKinks) {
    // A smoothness of 1 still gives 12 rings, so ring 11 is the last one and ring 3 lies near the
    // kink, which was 0.4 high.
    PoleVisualBase* pole = KinkedPole(1);
    EXPECT_NEAR(glm::distance(RingCentre(*pole, 0), pole->pointSettings.front().Position), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(RingCentre(*pole, 11), pole->pointSettings.back().Position), 0, 1e-5f);
    EXPECT_LT(RingCentre(*pole, 3).y, 0.3f);
}

TEST_F(PoleMeshTest, EveryFrameRebuildsTheSameMeshAndTheTipsSitOnTheEnds) {
    eq::Transform* visual = context.scene.CreateGameObject("Visual")->transform();
    PoleVisualBase* pole = MakePole<PoleVisualBase>(3, 10, visual);
    pole->leftTip = context.scene.CreateGameObject("LeftTip", pole->transform())->transform();
    pole->rightTip = context.scene.CreateGameObject("RightTip", pole->transform())->transform();
    const eq::Mesh* mesh = &MeshOf(*pole);

    visual->SetLocalPosition({0, -0.3f, 0});
    // The base pole runs no simulation of its own, so this height is still there after the frames
    // and the left tip has to follow it.
    pole->pointSettings.front().Position.y = 0.1f;
    context.Frames(2);
    EXPECT_EQ(&MeshOf(*pole), mesh);
    EXPECT_NEAR(RingCentre(*pole, 0).y, 0.1f, 1e-5f);
    EXPECT_NEAR(glm::distance(pole->leftTip->localPosition(), glm::vec3(-1.5f, 0.1f, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(pole->rightTip->localPosition(), glm::vec3(1.5f, 0, 0)), 0, 1e-5f);

    // No frame runs after this, so the length change itself has to rebuild the tube and move the
    // tips, here to 3.5 / 2 = 1.75.
    pole->UpdateSize(3.5f);
    EXPECT_EQ(&MeshOf(*pole), mesh);
    EXPECT_NEAR(pole->rightTip->localPosition().x, 1.75f, 1e-5f);
}

}  // namespace
