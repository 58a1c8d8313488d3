/*
 * Drives the timed interpolation components frame by frame and checks the values, callbacks and
 * positions they produce. A start sets the timer to zero, each frame then reports the curve's
 * value for the progress so far, and one extra frame at the end value comes before completion.
 * That is why the expected lists end with the same value twice. The position tests add the clamp
 * at the target, local against world space, and cloning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "helpers/HelperComponents.h"
#include "helpers/LerpPosition.h"
#include "support/CallLog.h"

namespace {

using eq::AnimationCurve;
using eq::test::SceneContext;

// Records the steps a LerpBase reports to its hooks and callbacks.
struct RecordingLerp : LerpBase {
    // The test owns this list and must set it before the first frame, because Note writes through
    // the pointer unchecked.
    std::vector<std::string>* steps = nullptr;
    void UpdateAnimation(float _value) override { Note("value", _value); }
    void OnAnimationFinished() override { Note("finished", animationTimer); }
    void Note(const char* what, float number) {
        char text[48];
        std::snprintf(text, sizeof text, "%s %.2f", what, number);
        steps->push_back(text);
    }
};

class LerpTest : public testing::Test {
protected:
    SceneContext context;
    std::vector<std::string> steps;
    eq::GameObject* node = context.scene.CreateGameObject("node");
};

TEST_F(LerpTest, ReportsEachFrameThenOneExtraFrameAtTheCurvesEnd) {
    auto* lerp = node->AddComponent<RecordingLerp>();
    lerp->steps = &steps;
    // Twice the progress up to 1, flat beyond its last key.
    lerp->StartLerp(1.0f, AnimationCurve::Linear(0, 0, 1, 2), [&] { steps.push_back("complete"); });
    EXPECT_TRUE(lerp->inAnimation());
    // With 0.3 s frames the timer reads 0.3, 0.6, 0.9 and 1.2, which the curve turns into 0.6,
    // 1.2, 1.8 and a flat 2. The fifth frame repeats 2 and finishes with the timer still at 1.2,
    // and the last two frames report nothing.
    context.Frames(7, 0.3f);
    EXPECT_EQ(steps, (std::vector<std::string>{"value 0.60", "value 1.20", "value 1.80", "value 2.00",
                                               "value 2.00", "finished 1.20", "complete"}));
    EXPECT_FALSE(lerp->inAnimation());
}

TEST_F(LerpTest, UpdateCallbackSeesTheCurveValueAndRestartingReplacesTheCallbacks) {
    auto* lerp = node->AddComponent<LerpBase>();
    lerp->Init(1.0f, AnimationCurve::Linear(0, 0, 1, 1));
    std::vector<float> firstValues, secondValues;
    bool firstCompleted = false, secondCompleted = false;
    lerp->StartLerp([&] { firstCompleted = true; }, [&](float v) { firstValues.push_back(v); });
    context.Frames(2, 0.25f);
    // The restart comes half-way through the first run. Its callbacks are dropped without
    // completing, and the new run starts from zero.
    lerp->StartLerp([&] { secondCompleted = true; }, [&](float v) { secondValues.push_back(v); });
    EXPECT_EQ(lerp->animationTimer, 0.0f);
    context.Frames(6, 0.25f);
    EXPECT_EQ(firstValues, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(secondValues, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_FALSE(firstCompleted);
    EXPECT_TRUE(secondCompleted);
}

TEST_F(LerpTest, ACompletionMayStartTheNextInterpolation) {
    auto* lerp = node->AddComponent<LerpBase>();
    std::vector<float> values;
    int completions = 0;
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    // This callback replaces itself while it runs and uses its captures afterwards, so LerpBase
    // has to keep the running one alive until it returns. Negated values mark the second run.
    lerp->StartLerp(0.5f, line, [&] {
        ++completions;
        lerp->StartLerp(0.5f, line, [&] { ++completions; });
        lerp->onUpdateLerp = [&](float v) { values.push_back(-v); };
    });
    lerp->onUpdateLerp = [&](float v) { values.push_back(v); };
    // A 0.5 s frame covers a whole run, so each run reports 1, repeats it in the extra frame and
    // then completes.
    context.Frames(6, 0.5f);
    EXPECT_EQ(values, (std::vector<float>{1, 1, -1, -1}));
    EXPECT_EQ(completions, 2);
}

TEST_F(LerpTest, ZeroDurationEndsInTwoFrames) {
    auto* lerp = node->AddComponent<LerpBase>();
    std::vector<float> values;
    lerp->StartLerp(0.0f, AnimationCurve::Linear(0, 3, 1, 5), nullptr);
    lerp->onUpdateLerp = [&](float v) { values.push_back(v); };
    context.Frames(3, 0.1f);
    // With no duration the start value 3 is never reported: the first frame is already at the end
    // value 5, and the extra frame repeats it.
    EXPECT_EQ(values, (std::vector<float>{5, 5}));
    EXPECT_FALSE(lerp->inAnimation());
}

TEST_F(LerpTest, PositionStartsAtFromAndNeverOvershootsTo) {
    eq::GameObject* parent = context.scene.CreateGameObject("parent");
    // The offset parent makes local and world positions differ by 10 in x, so mixing them up would
    // show.
    parent->transform()->SetPosition({10, 0, 0});
    node->transform()->SetParent(parent->transform(), false);
    auto* lerp = node->AddComponent<LerpPosition>();
    // Overshoots to 1.5 half-way, so the clamp shows.
    lerp->Init(1.0f, AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}}), true);
    lerp->StartLerp({0, 0, 0}, {0, 2, 0}, nullptr, nullptr);
    // The start position is applied by StartLerp itself, before any frame runs.
    EXPECT_EQ(node->transform()->localPosition(), glm::vec3(0, 0, 0));
    context.Frames(1, 0.5f);
    // The curve gives 1.5 here, which would be y = 3 without the clamp.
    EXPECT_EQ(node->transform()->localPosition(), glm::vec3(0, 2, 0));

    // World positions, with a duration and a curve of their own.
    lerp->useLocalPosition = false;
    lerp->StartLerp({0, 0, 0}, {4, 0, 0}, 2.0f, AnimationCurve::Linear(0, 0, 1, 1), nullptr, nullptr);
    EXPECT_EQ(node->transform()->position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(node->transform()->localPosition(), glm::vec3(-10, 0, 0));
    // Half a second of the 2 s duration is a quarter of the way: 4 * 0.25 = 1.
    context.Frames(1, 0.5f);
    EXPECT_EQ(node->transform()->position(), glm::vec3(1, 0, 0));
    // Three of these frames reach 2 s, and the fourth is the extra frame that ends the animation.
    context.Frames(4, 0.5f);
    EXPECT_EQ(node->transform()->position(), glm::vec3(4, 0, 0));
    EXPECT_FALSE(lerp->inAnimation());
}

TEST_F(LerpTest, PositionInitForms) {
    auto* lerp = node->AddComponent<LerpPosition>();
    lerp->Init(glm::vec3(1, 2, 3), 0.4f, AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_EQ(lerp->fromPos, glm::vec3(1, 2, 3));
    EXPECT_EQ(lerp->duration, 0.4f);
    EXPECT_FALSE(lerp->useLocalPosition);
    lerp->Init(0.2f, AnimationCurve::Linear(0, 0, 1, 1), true);
    EXPECT_EQ(lerp->duration, 0.2f);
    EXPECT_TRUE(lerp->useLocalPosition);
    // The short form keeps that duration: two 0.1 s frames reach the end.
    lerp->StartLerp({0, 0, 0}, {0, 0, 1}, nullptr, nullptr);
    context.Frames(2, 0.1f);
    EXPECT_NEAR(node->transform()->localPosition().z, 1.0f, 1e-6f);
}

TEST_F(LerpTest, PositionSettingsSurviveCloningThroughTheTemplateRegistry) {
    RegisterHelperComponents();
    auto* lerp = node->AddComponent<LerpPosition>();
    // The two positions differ in every component, so a swapped or skipped field shows in the
    // copy.
    lerp->fromPos = {1, 2, 3};
    lerp->toPos = {4, 5, 6};
    lerp->useLocalPosition = true;
    eq::GameObject* copy = eq::Instantiate(*node);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<LerpPosition>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->fromPos, glm::vec3(1, 2, 3));
    EXPECT_EQ(copied->toPos, glm::vec3(4, 5, 6));
    EXPECT_TRUE(copied->useLocalPosition);
}

}  // namespace
