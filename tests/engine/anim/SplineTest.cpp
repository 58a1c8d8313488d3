/*
 * Checks a spline that is sampled by distance travelled: its length, the location and rotation
 * along it, the distance table after edits, and its JSON form. Most tests build a path with Path
 * and compare samples with geometry worked out by hand. Rotations are judged by where they turn
 * the axes, or by the absolute dot product of two quaternions, since q and −q are the same
 * rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Spline.h"
#include "engine/assets/Json.h"
#include "engine/core/Log.h"

namespace eq {
namespace {

const glm::vec3 kUp{0, 1, 0};
const glm::vec3 kForward{0, 0, 1};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The sample faces `forward` with world up as up.
void ExpectFacing(const SplineSample& sample, const glm::vec3& forward) {
    ExpectNear(sample.rotation * kForward, glm::normalize(forward), 1e-4f);
    // This holds only for level directions. A climbing path tilts its up axis, so the ramp test
    // compares axes itself.
    ExpectNear(sample.rotation * kUp, kUp, 1e-4f);
}

Spline Path(const std::vector<SplineNode>& nodes) {
    Spline spline;
    for (const SplineNode& node : nodes) spline.AddNode(node);
    return spline;
}

TEST(Spline, AStraightLineIsAsLongAsTheDistanceWhateverItsHandles) {
    const glm::vec3 from{1, 2, 3};
    const glm::vec3 to{1, 2, 13};
    // With handle 0 the inner control points sit on the nodes, with 10/3 they split the line
    // evenly, with 4 they lie at 4 and 6 along it. None of these makes the curve double back, so
    // the length stays 10.
    for (const float handle : {0.0f, 10.0f / 3, 4.0f}) {
        SCOPED_TRACE(handle);
        const Spline line = Path({{from, {0, 0, handle}}, {to, {0, 0, handle}}});
        EXPECT_NEAR(line.Length(), 10, 1e-4);
    }
}

TEST(Spline, SamplesLieAtTheirDistanceAndClampBeyondBothEnds) {
    // Zero handles run the parameter unevenly along the line, so only the distance table gets this right.
    const Spline line = Path({{{1, 2, 3}, {}}, {{11, 2, 3}, {}}});
    struct Case {
        float distance, x;
    };
    // The line is 10 long and starts at x = 1, so x is 1 plus the distance held within 0 to 10:
    // 2.5 gives 3.5, −5 gives 1 and 15 gives 11.
    for (const Case c : {Case{-5, 1}, {0, 1}, {2.5f, 3.5f}, {7, 8}, {10, 11}, {15, 11}}) {
        SCOPED_TRACE(c.distance);
        const SplineSample sample = line.SampleAtDistance(c.distance);
        ExpectNear(sample.location, {c.x, 2, 3}, 1e-2f);
        // Zero handles make the curve's derivative vanish at both ends, yet the samples there must
        // face along the line too.
        ExpectFacing(sample, {1, 0, 0});
    }
}

TEST(Spline, FacesAlongTheWayItRuns) {
    struct Case {
        const char* name;
        glm::vec3 direction;
    };
    // Backward is the half turn, where the direction is exactly opposite to kForward and a
    // shortest-arc rotation has no single axis.
    const Case cases[] = {{"forward", {0, 0, 1}}, {"backward", {0, 0, -1}}, {"left", {-1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Spline line = Path({{{0, 0, 0}, c.direction}, {c.direction * 6.0f, c.direction}});
        for (const float distance : {0.0f, 3.0f, 6.0f})
            ExpectFacing(line.SampleAtDistance(distance), c.direction);
    }
    // Climbing: forward tilts up, the path's side stays level.
    const Spline ramp = Path({{{0, 0, 0}, {0, 1, 1}}, {{0, 3, 3}, {0, 1, 1}}});
    const glm::quat rotation = ramp.SampleAtDistance(1).rotation;
    ExpectNear(rotation * kForward, glm::normalize(glm::vec3{0, 1, 1}), 1e-4f);
    ExpectNear(rotation * glm::vec3{1, 0, 0}, {1, 0, 0}, 1e-4f);
}

TEST(Spline, TurnsAQuarterAlongARoundedCorner) {
    // The usual Bézier quarter circle of radius 10, from heading +z to heading +x: a right turn.
    const float radius = 10;
    // A cubic curve only approximates the circle, hence the length tolerance of a thousandth
    // below.
    const float handle = 0.5523f * radius;
    const Spline corner = Path({{{0, 0, 0}, {0, 0, handle}}, {{radius, 0, radius}, {handle, 0, 0}}});
    const float quarterCircle = std::numbers::pi_v<float> * radius / 2;
    EXPECT_NEAR(corner.Length(), quarterCircle, 1e-3f * quarterCircle);

    const SplineSample start = corner.SampleAtDistance(0);
    EXPECT_NEAR(std::abs(glm::dot(start.rotation, glm::quat(1, 0, 0, 0))), 1, 1e-5);

    const SplineSample middle = corner.SampleAtDistance(corner.Length() / 2);
    const float s = std::sqrt(0.5f);
    // The circle's centre is (10, 0, 0), so halfway round is x = 10 · (1 − 0.7071) ≈ 2.93 and z ≈
    // 7.07, heading midway between +z and +x.
    ExpectNear(middle.location, {radius * (1 - s), 0, radius * s}, 1e-2f);
    ExpectFacing(middle, {1, 0, 1});

    const SplineSample end = corner.SampleAtDistance(corner.Length() + 1);
    ExpectNear(end.location, {radius, 0, radius}, 1e-5f);
    // A positive quarter turn about +y carries +z onto +x.
    const glm::quat rightTurn = glm::angleAxis(glm::radians(90.0f), kUp);
    EXPECT_NEAR(std::abs(glm::dot(end.rotation, rightTurn)), 1, 1e-5);
}

TEST(Spline, SegmentsJoinEndToEnd) {
    // Four units along +z, then a sharp corner and six units along +x.
    const Spline path = Path({{{0, 0, 0}, {}}, {{0, 0, 4}, {}}, {{6, 0, 4}, {}}});
    EXPECT_NEAR(path.Length(), 10, 1e-4);
    ExpectNear(path.SampleAtDistance(4).location, {0, 0, 4}, 1e-4f);
    // Distance 7 is 3 units into the second segment, after the 4 of the first.
    const SplineSample onSecond = path.SampleAtDistance(7);
    ExpectNear(onSecond.location, {3, 0, 4}, 1e-2f);
    ExpectFacing(onSecond, {1, 0, 0});
}

TEST(Spline, EditsRebuildTheDistanceTable) {
    Spline spline;
    EXPECT_EQ(spline.Length(), 0);
    const SplineSample empty = spline.SampleAtDistance(3);
    EXPECT_EQ(empty.location, glm::vec3(0));
    EXPECT_EQ(empty.rotation, glm::quat(1, 0, 0, 0));

    spline.AddNode({{2, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(spline.Length(), 0);
    EXPECT_EQ(spline.SampleAtDistance(5).location, glm::vec3(2, 0, 0));
    ExpectFacing(spline.SampleAtDistance(5), {1, 0, 0});

    spline.AddNode({{2, 0, 5}, {}});
    EXPECT_GT(spline.Length(), 5.1f);  // the sideways start handle bends it out of line
    // Without the sideways handle the path is straight again and its length drops to the 5 between
    // the nodes. A table kept from before the edit would still give the longer one.
    spline.SetNode(0, {{2, 0, 0}, {}});
    EXPECT_NEAR(spline.Length(), 5, 1e-5);
    spline.SetNode(1, {{2, 0, 8}, {}});
    EXPECT_NEAR(spline.Length(), 8, 1e-5);

    std::vector<std::string> logged;
    const auto previous = Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    // Only nodes 0 and 1 exist, so index 2 has to be refused with one log line and must not add a
    // node.
    spline.SetNode(2, {});
    // The test's sink refers to the local `logged`, so it must be replaced before that goes out of
    // scope.
    Log::SetSink(previous);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(spline.NodeCount(), 2);

    spline.Clear();
    EXPECT_EQ(spline.NodeCount(), 0);
    EXPECT_EQ(spline.Length(), 0);
}

TEST(Spline, AVerticalStretchStillGivesARotation) {
    // The path runs parallel to world up, which leaves the side axis undefined. The test asks for
    // a unit quaternion that faces up and leaves the roll open.
    const Spline shaft = Path({{{0, 0, 0}, {}}, {{0, 5, 0}, {}}});
    const glm::quat rotation = shaft.SampleAtDistance(2).rotation;
    ExpectNear(rotation * kForward, kUp, 1e-4f);
    EXPECT_NEAR(glm::length(rotation), 1, 1e-5);
}

TEST(Spline, ReadsAndWritesItsNodes) {
    Spline spline = Path({{{0, 0, 0}, {}}, {{0, 0, 1}, {}}});
    ASSERT_NEAR(spline.Length(), 1, 1e-5);  // a table built before the read must not survive it
    const auto errors = ReadJsonText(R"({"nodes": [
        {"position": [0, 0, 0], "direction": [0, 0, 1]},
        {"position": [0, 0, 9]}]})",
                                     spline, "Spline.json");
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(spline.NodeCount(), 2);
    EXPECT_EQ(spline.Node(1).direction, glm::vec3(0));
    EXPECT_NEAR(spline.Length(), 9, 1e-4);

    const nlohmann::json written = WriteJson(spline);
    EXPECT_EQ(written["nodes"][0],
              nlohmann::json::parse(R"({"position": [0, 0, 0], "direction": [0, 0, 1]})"));
    Spline again;
    ASSERT_TRUE(ReadJson(written, again, "Spline.json").empty());
    // Exact equality is fair here: both tables are built from the same node values.
    EXPECT_EQ(again.Length(), spline.Length());
}

}  // namespace
}  // namespace eq
