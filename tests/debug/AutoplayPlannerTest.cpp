/*
 * Builds small tracks by hand and checks which hazard the planner picks and when it taps and
 * releases for the jump. A test fills a TrackView with rails and blocks, hands it to a JumpPlanner
 * with a runner shape and a jump model, and inspects the plan or the scanned hazards. Landings and
 * heights are worked out here from the parabola, so the planner is measured against separate
 * arithmetic. Distances run along the track, with the first hazard placed at kEdge.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "debug/AutoplayPlanner.h"

namespace {

constexpr float kRailTop = 1.27f;
constexpr float kRailBottom = 1.13f;
constexpr float kJump = 7;      // m/s after a full bend
constexpr float kGravity = 25;  // m/s²
// The runner stands at 0; the rails it is on end here.
constexpr float kEdge = 10;

// How fast the shipped lava rails burn the pole, m/s.
constexpr float kLavaBurn = 0.24f;

// A pair of rails at the usual spread from `from` to `to`; lava rails burn at `burnRate`.
void AddRails(TrackView& view, float from, float to, float burnRate = 0) {
    // The two rails differ only in their side, 1.6 m either way from the centre, so a pole must
    // reach more than 1.6 m each way to rest on both. A burn rate of 0 also leaves the lava flag
    // off.
    for (const float side : {-1.6f, 1.6f})
        view.rails.push_back({from, to, side, kRailTop, kRailBottom, burnRate > 0, burnRate});
}

// Fields not set here, bendDuration among them, keep their defaults; the gap test relies on that
// when it compares tap and release with JumpModel{}.bendDuration.
JumpModel Model(float speed) {
    JumpModel model;
    model.speed = speed;
    model.takeoffSpeed = kJump;
    model.gravity = kGravity;
    return model;
}

// Where a full jump from rails comes back down onto rails of the same height, by the parabola.
float LandingOf(float release, float speed) {
    // Up and down again at 7 m/s against 25 m/s² takes 2 * 7 / 25 = 0.56 s, which is 4.2 m of
    // track at 7.5 m/s and 5.88 m at 10.5 m/s.
    return release + speed * 2 * kJump / kGravity;
}

struct GapCase {
    float gap;
    float speed;
};
// GoogleTest prints a failing case's parameter through this operator; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& out, const GapCase& c) {
    return out << c.gap << " m at " << c.speed << " m/s";
}

class JumpOverAGap : public testing::TestWithParam<GapCase> {};

TEST_P(JumpOverAGap, TheReleaseLeavesTheRailsBeforeTheBreakAndLandsBeyondIt) {
    const auto [gap, speed] = GetParam();
    TrackView view;
    AddRails(view, -5, kEdge);
    AddRails(view, kEdge + gap, kEdge + gap + 30);
    const JumpPlanner planner(view, RunnerShape{}, Model(speed));

    const std::optional<JumpPlan> plan = planner.Plan(0, 0, 30);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->hazard.kind, Hazard::Kind::Break);
    EXPECT_NEAR(plan->hazard.at, kEdge, 0.06f);
    EXPECT_TRUE(plan->safe);
    EXPECT_FLOAT_EQ(plan->ratio, 1) << "a full bend";
    // A full bend lasts bendDuration while the runner keeps moving, so tap and release lie speed
    // times that duration apart.
    EXPECT_NEAR(plan->release - plan->tap, speed * JumpModel{}.bendDuration, 1e-3f);
    EXPECT_GE(plan->tap, 0);
    EXPECT_LT(plan->release, kEdge - JumpPlanner::kSafeMargin) << "off the rails before they end";
    const float landing = LandingOf(plan->release, speed);
    EXPECT_GT(landing, kEdge + gap + JumpPlanner::kSafeMargin) << "beyond the break";
    EXPECT_LT(landing, kEdge + gap + 30);
}

// The tightest case is 3 m at 7.5 m/s: a flight of 4.2 m leaves 1.2 m to share between the margin
// before the break and the one beyond it. A larger kSafeMargin or a weaker jump fails here first.
INSTANTIATE_TEST_SUITE_P(Gaps, JumpOverAGap,
                         testing::Values(GapCase{2, 7.5f}, GapCase{3, 7.5f}, GapCase{3, 9.5f},
                                         GapCase{2, 10.5f}, GapCase{4.5f, 10.5f}));

TEST(JumpPlanner, ABreakLongerThanAnyJumpGetsNoPlan) {
    TrackView view;
    AddRails(view, -5, kEdge);
    AddRails(view, kEdge + 6, kEdge + 16);
    // The gap is 6 m and a full jump at 7.5 m/s covers 4.2 m, so even a release at the very edge
    // falls short.
    EXPECT_FALSE(JumpPlanner(view, RunnerShape{}, Model(7.5f)).Plan(0, 0, 30).has_value());
}

TEST(JumpPlanner, ALateStartTakesAShorterBendThatStillClearsTheBreak) {
    TrackView view;
    AddRails(view, -5, kEdge);
    AddRails(view, kEdge + 2, kEdge + 12);
    // The tap can act no earlier than 1.5 m before the break: too close for a full bend.
    const float earliest = kEdge - 1.5f;
    const std::optional<JumpPlan> plan =
        JumpPlanner(view, RunnerShape{}, Model(7.5f)).Plan(earliest, earliest, 30);
    ASSERT_TRUE(plan.has_value());
    EXPECT_LT(plan->ratio, 1);
    EXPECT_GE(plan->tap, earliest);
    // Only the edge itself is the limit here; the safe margin asked of a full bend is not demanded
    // of a late start.
    EXPECT_LT(plan->release, kEdge);
}

TEST(JumpPlanner, AnObstacleInThePathIsClearedByTheBody) {
    TrackView view;
    AddRails(view, -5, 30);
    // The pillar stands between the rails, 0.45 m to either side of the centre, so it meets the
    // body and leaves the pole's supports alone.
    const TrackBlock pillar{kEdge, kEdge + 0.6f, -0.45f, 0.45f, -0.05f, 0.9f, 0};
    view.blocks.push_back(pillar);
    const RunnerShape shape;
    const float speed = 8.5f;
    const std::optional<JumpPlan> plan = JumpPlanner(view, shape, Model(speed)).Plan(0, 0, 30);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->hazard.kind, Hazard::Kind::Obstacle);
    // Over the pillar's length, by the parabola from the rails' height, the body is above it.
    const float start = kRailTop + shape.poleRadius - shape.poleAbove;
    // The body has a radius, so it is over the pillar from one radius before its near end to one
    // radius past its far end.
    for (float s = pillar.from - shape.bodyRadius; s <= pillar.to + shape.bodyRadius; s += 0.05f) {
        const float t = (s - plan->release) / speed;
        // Height gained after t seconds is 7t - 12.5t², at most 0.98 m at t = 0.28; bodyBelow then
        // leads from the runner's origin to the lowest point of the body.
        const float bottom = start + kJump * t - kGravity * t * t / 2 - shape.bodyBelow;
        EXPECT_GT(bottom, pillar.top) << "at " << s;
    }
}

TEST(JumpPlanner, ACutterBesideTheRailIsJumpedSoThePoleKeepsItsLength) {
    TrackView view;
    AddRails(view, -5, 30);
    // The block spans 1.65 to 1.95 m to one side, just outside the rail at 1.6 m, where the end of
    // the pole sticks out.
    view.blocks.push_back({kEdge, kEdge + 0.3f, -1.95f, -1.65f, 0.75f, 1.85f, -1.8f});
    const std::optional<JumpPlan> plan = JumpPlanner(view, RunnerShape{}, Model(7.5f)).Plan(0, 0, 30);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->hazard.kind, Hazard::Kind::Cutter);
    EXPECT_TRUE(plan->safe);
}

struct LavaCase {
    float clearAfter;  // plain rails between the lava and a break
    Hazard::Kind jumped;
};
std::ostream& operator<<(std::ostream& out, const LavaCase& c) {
    return out << c.clearAfter << " m of plain rails after the lava";
}

class LavaAhead : public testing::TestWithParam<LavaCase> {};

// The lava ends at 13 m and a jump at 9.5 m/s covers 5.32 m, so one released right at the lava's
// start lands near 15.3 m. With 3.5 m of plain rails the break comes at 16.5 m, too soon to bend
// again, so the lava is ridden and the break jumped. With 20 m there is room for both.
TEST_P(LavaAhead, IsJumpedOnlyWhenTheRailsAfterItLeaveRoomForTheNextJump) {
    const auto [clearAfter, jumped] = GetParam();
    TrackView view;
    const float lavaEnd = kEdge + 3;
    AddRails(view, -5, kEdge);
    AddRails(view, kEdge, lavaEnd, kLavaBurn);
    AddRails(view, lavaEnd, lavaEnd + clearAfter);
    // These rails reach at least 46.5 m, past the 40 m planned for, so their own end does not
    // count as another break.
    AddRails(view, lavaEnd + clearAfter + 2, lavaEnd + clearAfter + 30);
    const std::optional<JumpPlan> plan = JumpPlanner(view, RunnerShape{}, Model(9.5f)).Plan(0, 0, 40);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->hazard.kind, jumped);
    if (jumped == Hazard::Kind::Break) {
        EXPECT_GE(plan->tap, lavaEnd) << "the bend starts once the lava is behind";
    }
}

INSTANTIATE_TEST_SUITE_P(ClearRails, LavaAhead,
                         testing::Values(LavaCase{3.5f, Hazard::Kind::Break},
                                         LavaCase{20, Hazard::Kind::Lava}));

struct BurnCase {
    float poleHalf;
    bool burnsShort;  // the lava leaves the pole too short for the rails after it
};
std::ostream& operator<<(std::ostream& out, const BurnCase& c) {
    return out << "a pole of half " << c.poleHalf << " m";
}

class LongLava : public testing::TestWithParam<BurnCase> {};

TEST_P(LongLava, IsJumpedAtARiskOnlyWhenItsBurnWouldDropThePoleBetweenTheRails) {
    const auto [poleHalf, burnsShort] = GetParam();
    TrackView view;
    const float lavaEnd = kEdge + 3.9f;  // barely within a full jump: no safe margin
    AddRails(view, -5, kEdge);
    AddRails(view, kEdge, lavaEnd, kLavaBurn);
    AddRails(view, lavaEnd, lavaEnd + 30);
    RunnerShape shape;
    shape.poleHalf = poleHalf;
    const JumpPlanner planner(view, shape, Model(7.5f));

    const std::vector<Hazard> hazards = planner.Scan(0, 40);
    ASSERT_FALSE(hazards.empty());
    EXPECT_EQ(hazards.front().kind, Hazard::Kind::Lava);
    // The rails have no gap within the scan, so a Break at its end can only come from the pole
    // having burned too short; the scan has to carry the lost length forward.
    EXPECT_EQ(hazards.back().kind == Hazard::Kind::Break, burnsShort);

    const std::optional<JumpPlan> plan = planner.Plan(0, 0, 40);
    // The flight of 4.2 m over 3.9 m of lava leaves 0.3 m to spare. That risk is taken only when
    // riding the lava would end in a fall; otherwise no jump is planned.
    EXPECT_EQ(plan.has_value(), burnsShort);
    if (plan) {
        EXPECT_EQ(plan->hazard.kind, Hazard::Kind::Lava);
        EXPECT_FALSE(plan->safe);
        EXPECT_GT(plan->landing, lavaEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Burns, LongLava, testing::Values(BurnCase{2, false}, BurnCase{1.63f, true}));

}  // namespace
