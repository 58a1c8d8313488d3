/*
 * Checks the transitions that report a value per frame to a callback and then complete. A helper
 * component starts them from inside a frame, and a recorder tags each report with the frame
 * number, so the tests fix both the values and their timing. The start falls in frame 1, so
 * ordinary reports begin in frame 2. Very short frames, a paused game, a throwing callback and a
 * missing scene are covered as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "helpers/HelperLogCapture.h"
#include "helpers/TransitionHelper.h"
#include "support/CallLog.h"

namespace {

using eq::test::SceneContext;

// What a transition reported, tagged with the frame it happened in.
struct Report {
    int frame;
    std::string what;
    bool operator==(const Report&) const = default;
};
// Lets a failed comparison print reports as readable text such as 2:0.40.
std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << report.frame << ":" << report.what;
}

struct Recorder {
    std::vector<Report> reports;
    std::string name;
    // The returned callbacks point at this recorder, so it must outlive the transitions that use
    // them.
    std::function<void(float)> Update() {
        return [this](float value) {
            char text[32];
            std::snprintf(text, sizeof text, "%s%.2f", name.c_str(), value);
            reports.push_back({eq::Time::frameCount(), text});
        };
    }
    std::function<void()> Complete() {
        return [this] { reports.push_back({eq::Time::frameCount(), name + "done"}); };
    }
};

// Starts a transition from inside a frame, as game code does.
struct Starter : eq::Component {
    std::function<void()> start;
    void Update() override {
        // The exchange empties start before calling it, so the call happens in one frame only even
        // though Update keeps running.
        if (start) std::exchange(start, nullptr)();
    }
};

void StartInFrame(SceneContext& context, std::function<void()> start, float dt) {
    context.scene.CreateGameObject("starter")->AddComponent<Starter>()->start = std::move(start);
    context.Frames(1, dt);
}

TEST(TransitionHelper, StepsOncePerFrameAndEndsExactlyAtTheTarget) {
    SceneContext context;
    Recorder r;
    StartInFrame(
        context, [&] { TransitionHelper::Instance()->Lerp(0, 1, 0.1f, r.Update(), r.Complete()); }, 0.04f);
    context.Frames(5, 0.04f);
    // Each 0.04 s frame is 0.4 of the duration. The third step would reach 1.2 and is held at 1,
    // and completion follows in that same frame.
    EXPECT_EQ(r.reports, (std::vector<Report>{{2, "0.40"}, {3, "0.80"}, {4, "1.00"}, {4, "done"}}));
}

TEST(TransitionHelper, ZeroDurationReportsTheTargetOnceThenCompletes) {
    SceneContext context;
    Recorder r;
    StartInFrame(
        context, [&] { TransitionHelper::Instance()->Lerp(2, 5, 0, r.Update(), r.Complete()); }, 0.02f);
    context.Frames(3, 0.02f);
    // Even with no duration the report waits for the next frame, and the start value 2 is never
    // sent.
    EXPECT_EQ(r.reports, (std::vector<Report>{{2, "5.00"}, {2, "done"}}));
}

TEST(TransitionHelper, FramesUnderHalfAMillisecondTakeSeveralStepsAtOnce) {
    SceneContext context;
    Recorder r;
    // 0.4 ms frames wait 0 ms: the whole 1 ms transition runs inside the call.
    StartInFrame(
        context, [&] { TransitionHelper::Instance()->Lerp(0, 10, 0.001f, r.Update(), r.Complete()); },
        0.0004f);
    // Each step is 0.4 of the way from 0 to 10, giving 4, 8 and then 10 instead of 12, all still
    // in frame 1.
    EXPECT_EQ(r.reports, (std::vector<Report>{{1, "4.00"}, {1, "8.00"}, {1, "10.00"}, {1, "done"}}));
}

TEST(TransitionHelper, TransitionsRunIndependentlyAndEmptyCallbacksAreFine) {
    SceneContext context;
    Recorder a{{}, "a"}, b{{}, "b"};
    StartInFrame(
        context,
        [&] {
            TransitionHelper::Instance()->Lerp(0, 1, 0.05f, a.Update(), a.Complete());
            // This one runs downward and has no completion callback. At 0.05 s per frame it needs
            // two steps, where its neighbours need one.
            TransitionHelper::Instance()->Lerp(1, 0, 0.1f, b.Update(), nullptr);
            TransitionHelper::Instance()->Lerp(0, 1, 0.05f, nullptr, nullptr);
        },
        0.05f);
    context.Frames(3, 0.05f);
    EXPECT_EQ(a.reports, (std::vector<Report>{{2, "a1.00"}, {2, "adone"}}));
    EXPECT_EQ(b.reports, (std::vector<Report>{{2, "b0.50"}, {3, "b0.00"}}));
}

TEST(TransitionHelper, APausedGameHoldsTheTransition) {
    SceneContext context;
    Recorder r;
    StartInFrame(
        context, [&] { TransitionHelper::Instance()->Lerp(0, 1, 0.1f, r.Update(), r.Complete()); }, 0.05f);
    // Frames 2 to 4 still count while time stands still, so the first report after the pause is
    // tagged 5 and has the value 0.50, with no progress from the pause.
    eq::Time::SetTimeScale(0);
    context.Frames(3, 0.05f);
    EXPECT_TRUE(r.reports.empty());
    eq::Time::SetTimeScale(1);
    context.Frames(3, 0.05f);
    EXPECT_EQ(r.reports, (std::vector<Report>{{5, "0.50"}, {6, "1.00"}, {6, "done"}}));
}

TEST(TransitionHelper, AThrowingCallbackEndsOnlyItsOwnTransition) {
    // Declared before the context, the capture is destroyed after it and also covers the scene's
    // teardown.
    HelperLogCapture log;
    SceneContext context;
    Recorder r;
    bool failedOneCompleted = false;
    StartInFrame(
        context,
        [&] {
            TransitionHelper::Instance()->Lerp(
                0, 1, 0.1f, [](float) { throw std::runtime_error("broken"); },
                [&] { failedOneCompleted = true; });
            // This transition shares the frames of the failing one. Its 0.50 in frame 2 shows that
            // the exception did not stop the others.
            TransitionHelper::Instance()->Lerp(0, 1, 0.1f, r.Update(), r.Complete());
        },
        0.05f);
    context.Frames(3, 0.05f);
    EXPECT_FALSE(failedOneCompleted);
    EXPECT_EQ(r.reports, (std::vector<Report>{{2, "0.50"}, {3, "1.00"}, {3, "done"}}));
    EXPECT_EQ(log.errors,
              std::vector<std::string>{"A transition callback failed and the transition ended: broken"});
}

TEST(TransitionHelper, WithoutARunningSceneTheTransitionIsDroppedWithAnError) {
    HelperLogCapture log;
    bool called = false;
    // No SceneContext exists here, so nothing could step the transition. Neither callback runs,
    // and the one logged error is the only sign of the dropped call.
    TransitionHelper::Instance()->Lerp(
        0, 1, 0.1f, [&](float) { called = true; }, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
