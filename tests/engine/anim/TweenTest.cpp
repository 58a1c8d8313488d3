#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"

namespace eq {
namespace {

// A runner of the test's own, and a tween that records what it reports.
class Tweens : public testing::Test {
protected:
    TweenRunner runner;
    std::vector<float> values;
    int completions = 0;

    Tween Recorded(float from, float to, float duration) {
        Tween tween{.from = from, .to = to, .duration = duration};
        tween.onUpdate = [this](float v) { values.push_back(v); };
        tween.onComplete = [this] { ++completions; };
        return tween;
    }
    void Steps(int count, float dt) {
        for (int i = 0; i < count; ++i) runner.Advance(dt, dt);
    }
};

TEST_F(Tweens, StepsThroughTheDurationAndCompletesOnceOnTheEndValue) {
    Tween tween = Recorded(10, 20, 1);
    tween.ease = Ease::Linear;
    const TweenHandle handle = runner.Start(std::move(tween));
    EXPECT_TRUE(handle.IsActive());
    Steps(3, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(handle.IsActive());
    Steps(3, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{12.5f, 15, 17.5f, 20}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(Tweens, EasesOutQuadByDefaultAndACurveReplacesTheEase) {
    runner.Start(Recorded(0, 10, 1));
    Tween curved = Recorded(0, 10, 1);
    curved.ease = Ease::InQuad;                                      // ignored: the curve is set
    {
        // The runner keeps a copy: the curve it was given may go once the tween has started.
        const AnimationCurve halfway({{0, 0, 0, 0}, {1, 0.5f, 0, 0}});  // ends halfway
        curved.curve = &halfway;
        runner.Start(std::move(curved));
    }
    Steps(1, 0.5f);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 7.5f);  // out-quad at one half
    EXPECT_FLOAT_EQ(values[1], 2.5f);  // the curve's own value at one half, 0.25
    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(values[3], 5);  // a curve that ends below 1 ends short of `to`
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, DelayAndZeroDuration) {
    Tween delayed = Recorded(0, 1, 1);
    delayed.ease = Ease::Linear;
    delayed.delay = 0.5f;
    runner.Start(std::move(delayed));
    Steps(1, 0.25f);
    EXPECT_TRUE(values.empty());
    Steps(1, 0.5f);  // crosses the delay by a quarter second
    EXPECT_EQ(values, (std::vector<float>{0.25f}));

    values.clear();
    runner.Start(Recorded(3, 7, 0));
    Steps(1, 0);  // even a frame of no time completes it
    EXPECT_EQ(values.back(), 7);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, UnscaledTweensRunWhileGameTimeStands) {
    Tween scaled = Recorded(0, 1, 1);
    Tween unscaled = Recorded(0, 1, 1);
    unscaled.unscaledTime = true;
    runner.Start(std::move(scaled));
    runner.Start(std::move(unscaled));
    for (int i = 0; i < 4; ++i) runner.Advance(0, 0.25f);
    // Each frame: the scaled tween stays at its start, the unscaled one moves on.
    EXPECT_EQ(values, (std::vector<float>{0, 0.4375f, 0, 0.75f, 0, 0.9375f, 0, 1}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(runner.ActiveCount(), 1);
}

TEST_F(Tweens, KillStopsWithoutCompletionAlsoFromInsideCallbacks) {
    // Killed from outside.
    TweenHandle outside = runner.Start(Recorded(0, 1, 1));
    Steps(1, 0.25f);
    outside.Kill();
    Steps(4, 0.25f);
    EXPECT_EQ(values.size(), 1u);

    // Killed by its own update on the completing step, and killing a later tween of the same pass.
    values.clear();
    TweenHandle self;
    TweenHandle later;
    Tween killer{.duration = 0.5f};
    killer.onUpdate = [&](float) {
        self.Kill();
        later.Kill();
    };
    killer.onComplete = [this] { ++completions; };
    self = runner.Start(std::move(killer));
    later = runner.Start(Recorded(0, 1, 1));
    Steps(1, 0.5f);
    Steps(2, 0.5f);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(Tweens, ATweenStartedFromACallbackTakesItsFirstStepInTheNextAdvance) {
    std::vector<std::string> order;
    TweenHandle first;
    Tween chain{.duration = 0.5f};
    chain.onComplete = [&] {
        order.push_back("first done");
        EXPECT_FALSE(first.IsActive());
        Tween next{.from = 0, .to = 1, .duration = 0.5f, .ease = Ease::Linear};
        next.onUpdate = [&](float v) { order.push_back("next " + std::to_string(v).substr(0, 3)); };
        runner.Start(std::move(next));
    };
    first = runner.Start(std::move(chain));
    Steps(1, 0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"first done"}));
    EXPECT_EQ(runner.ActiveCount(), 1);
    Steps(2, 0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "next 0.5", "next 1.0"}));

    // Both slots are free again and get reused; the old handle must reach neither new tween.
    const TweenHandle a = runner.Start(Recorded(0, 1, 1));
    const TweenHandle b = runner.Start(Recorded(0, 1, 1));
    first.Kill();
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 2);
}

TEST_F(Tweens, KillAllAndAdvanceFromACallbackIsRefused) {
    std::vector<std::string> logged;
    const auto previous = Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    Tween nested{.duration = 1};
    nested.onUpdate = [this](float) { runner.Advance(1, 1); };
    runner.Start(std::move(nested));
    runner.Start(Recorded(0, 1, 1));
    Steps(1, 0.5f);
    Log::SetSink(previous);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(values.size(), 1u);  // the refused Advance stepped nothing
    runner.KillAll();
    EXPECT_EQ(runner.ActiveCount(), 0);
    Steps(1, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, RotationsSlerpAndEndExactlyOnTheTarget) {
    const glm::vec3 up{0, 1, 0};
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), up);
    std::vector<glm::quat> seen;
    RotationTween turn{.from = glm::quat(1, 0, 0, 0), .to = quarterTurn, .duration = 1, .ease = Ease::Linear};
    turn.onUpdate = [&](glm::quat q) { seen.push_back(q); };
    runner.Start(std::move(turn));
    Steps(2, 0.5f);
    ASSERT_EQ(seen.size(), 2u);
    const glm::quat eighthTurn = glm::angleAxis(glm::radians(45.0f), up);
    EXPECT_NEAR(std::abs(glm::dot(seen[0], eighthTurn)), 1, 1e-6);
    EXPECT_EQ(seen[1], quarterTurn);
}

}  // namespace
}  // namespace eq
