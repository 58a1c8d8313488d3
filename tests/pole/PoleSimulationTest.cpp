/*
 * Runs frames on the simulated poles and compares the heights of their points. PoleVisual passes a
 * disturbance from point to point through velocities and takes many frames to settle, whereas
 * PoleVisualV2 reaches its bend within a frame by averaging neighbours and then applying tension.
 * Both are driven either by a visual that the middle pair follows or by heights written to the
 * points before the frame.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "PoleTestSupport.h"
#include "pole/PoleVisual.h"
#include "pole/PoleVisualV2.h"

namespace {

using pole_test::PoleFixture;

// A failed size check leaves this helper but not the calling test; it is there to keep the loop
// from reading past the shorter list.
void ExpectHeights(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "point " << i;
}

class PoleSimulationTest : public PoleFixture {
protected:
    eq::Transform* Visual(float height) {
        eq::Transform* visual = context.scene.CreateGameObject("Visual")->transform();
        visual->SetLocalPosition({0, height, 0});
        return visual;
    }
};

TEST_F(PoleSimulationTest, EveryKindOfPoleAtRestStaysAtRest) {
    eq::Transform* visual = Visual(0);
    PoleVisualBase* poles[] = {MakePole<PoleVisualBase>(4, 10, visual), MakePole<PoleVisual>(4, 10, visual),
                               MakePole<PoleVisualV2>(4, 10, visual)};
    // Thirty frames give a tiny drift time to add up beyond the tolerance.
    context.Frames(30);
    for (PoleVisualBase* pole : poles) ExpectHeights(Heights(*pole), std::vector<float>(12, 0));
}

TEST_F(PoleSimulationTest, ARaisedWavePointPassesHeightToItsNeighboursInOneFrame) {
    auto* pole = MakePole<PoleVisual>(4);
    pole->pointSettings[4].Position.y = 1;
    context.Frames(1);
    // Point 4 gives 0.03 to each neighbour and drops to 0.94, so the sum of the heights stays 1.
    // The disturbance travels one point per frame, which is why point 2 has no velocity yet.
    ExpectHeights(Heights(*pole), {0, 0, 0, 0.03f, 0.94f, 0.03f, 0, 0, 0, 0, 0, 0});
    EXPECT_NEAR(pole->pointSettings[4].Velocity, -0.095f, 1e-6f);
    EXPECT_NEAR(pole->pointSettings[3].Velocity, 0.03f, 1e-6f);
    EXPECT_NEAR(pole->pointSettings[5].Velocity, 0.03f, 1e-6f);
    EXPECT_EQ(pole->pointSettings[2].Velocity, 0);
}

TEST_F(PoleSimulationTest, ACrouchSendsADampedWaveAlongTheWavePole) {
    auto* pole = MakePole<PoleVisual>(4, 10, Visual(-0.2f));
    float lowest = 0, earlySwing = 0, lateSwing = 0;
    for (int frame = 0; frame < 600; ++frame) {
        context.Frames(1);
        const float end = pole->pointSettings[0].Position.y;
        lowest = std::min(lowest, end);
        // Compares the peaks of two halves of 300 frames, since a swinging point has no speed at
        // its turning points and a single sample could look settled too early.
        if (frame < 300)
            earlySwing = std::max(earlySwing, std::abs(pole->pointSettings[0].Velocity));
        else
            lateSwing = std::max(lateSwing, std::abs(pole->pointSettings[0].Velocity));
    }
    EXPECT_FLOAT_EQ(pole->pointSettings[5].Position.y, -0.2f);
    EXPECT_LT(lowest, -0.01f) << "the ends follow the middle down";
    EXPECT_LT(lateSwing, earlySwing / 10) << "and settle";
}

// The pushed points are those below railIndex and those above its mirror, 11 - railIndex. For 2
// that is 0, 1 and 10, 11; for 7 the ranges 0 to 6 and 5 to 11 overlap and cover the whole pole.
struct SecondBendCase {
    int railIndex;
    std::vector<int> pushed;
};

TEST_F(PoleSimulationTest, OnTheRailsThePointsBeyondEachPinArePushedUp) {
    for (const SecondBendCase& c :
         {SecondBendCase{7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, SecondBendCase{2, {0, 1, 10, 11}}}) {
        SCOPED_TRACE(c.railIndex);
        // Two equal poles with a slope everywhere; only one rests on rails. The push changes velocities
        // only, so the difference between them is the push itself.
        auto* free = MakePole<PoleVisual>(4);
        auto* restricted = MakePole<PoleVisual>(4);
        // Squares make the slope differ from point to point: the heights run from 0 over 0.01 and
        // 0.04 up to 1.21.
        for (PoleVisual* pole : {free, restricted})
            for (int i = 0; i < 12; ++i)
                pole->pointSettings[static_cast<std::size_t>(i)].Position.y =
                    0.01f * static_cast<float>(i * i);
        // Set directly, because SetRailRestriction would also pin two points to the rest line and
        // the poles would no longer be equal.
        restricted->inRestriction = true;
        restricted->railIndex = c.railIndex;
        context.Frames(1);
        ExpectHeights(Heights(*restricted), Heights(*free));
        std::vector<int> pushed;
        for (int i = 0; i < 12; ++i) {
            const float push = restricted->pointSettings[static_cast<std::size_t>(i)].Velocity -
                               free->pointSettings[static_cast<std::size_t>(i)].Velocity;
            // The small margin keeps rounding in the subtraction from counting as a push.
            EXPECT_GE(push, -1e-7f) << i;
            if (push > 1e-7f) pushed.push_back(i);
        }
        EXPECT_EQ(pushed, c.pushed);
    }
}

struct ElasticCase {
    int elasticityCounts, tensionIndexes;
    std::vector<float> heights;
};

// With one elasticity pass point 4 becomes the average of 0 and -0.2, which is -0.1, while point 3
// stays at 0: the dip spreads one point per pass. Without passes or tension the bound pair bends
// alone.
TEST_F(PoleSimulationTest, TheElasticPoleBendsAtOnceWithTheMiddlePair) {
    for (const ElasticCase& c : {
             // Elasticity averages the neighbours; tension then lifts the points two beyond the dip.
             ElasticCase{1, 1, {0, 0, 0.02f, 0, -0.1f, -0.2f, -0.2f, -0.1f, 0, 0.02f, 0, 0}},
             ElasticCase{1, 0, {0, 0, 0, 0, -0.1f, -0.2f, -0.2f, -0.1f, 0, 0, 0, 0}},
             ElasticCase{0, 0, {0, 0, 0, 0, 0, -0.2f, -0.2f, 0, 0, 0, 0, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << c.elasticityCounts << " / " << c.tensionIndexes);
        auto* pole = MakePole<PoleVisualV2>(4, 10, Visual(-0.2f));
        pole->elasticityCounts = c.elasticityCounts;
        pole->tensionIndexes = c.tensionIndexes;
        context.Frames(1);
        ExpectHeights(Heights(*pole), c.heights);
    }
}

TEST_F(PoleSimulationTest, ElasticTensionIsBoundedAndLeavesPinsAlone) {
    // 12 points on a pole of 1.2: a tension pass moves a point by at most 0.2 x 0.1.
    auto* pole = MakePole<PoleVisualV2>(1.2f);
    // Averaging is switched off, as it would spread the spike below and hide what tension does.
    pole->elasticityCounts = 0;
    pole->SetRailRestriction(5);  // pins 1 and 10
    pole->pointSettings[3].Position.y = 5;
    context.Frames(1);
    // The spike of 5 loses just 0.02, the limit, where 0.1 is 1.2 / 12. Points 2 and 4 rise by
    // that much and point 5 sinks by it; its mirror image, point 1, is pinned and stays at 0.
    ExpectHeights(Heights(*pole), {0, 0, 0.02f, 4.98f, 0.02f, -0.02f, 0, 0, 0, 0, 0, 0});
}

}  // namespace
