/*
 * Checks clips first on their own, as the mapping from play time to clip time and the events
 * passed on the way, and then as played by a component on a small object tree. There each frame
 * step advances the clip, writes the sampled curves into transforms and calls the methods named by
 * its events. The animator tests cover typed parameters, triggers that are used up when read, and
 * transitions that start a clip on the same object when a bool changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Methods.h"
#include "engine/core/Transform.h"
#include "support/CallLog.h"

namespace eq::test {
namespace {

// Counts the animation events it receives.
class EventSink : public Component {
public:
    std::vector<std::string> heard;
    void OnHit() {
        // The time is noted in rounded tenths of a second, so 0.5 s reads "hit@5" and small float
        // errors in the summed frame steps do not matter.
        heard.push_back("hit@" + std::to_string(static_cast<int>(std::lround(Time::time() * 10))));
    }
    void OnEnd() { heard.push_back("end"); }
};

// Events name their methods as text, so these must be registered before a clip can call them. The
// static flag registers them once per process, however many tests ask.
void RegisterFixtures() {
    RegisterAnimComponents();
    static bool registered = false;
    if (registered) return;
    registered = true;
    Methods::Register<EventSink>("OnHit", &EventSink::OnHit);
    Methods::Register<EventSink>("OnEnd", &EventSink::OnEnd);
}

// The clip is one second long, so play times in the tests can be read directly as numbers of
// passes.
AnimationClip Clip(std::string name, WrapMode wrap, std::vector<AnimationCurveBinding> curves = {},
                   std::vector<AnimationEvent> events = {}) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = 1;
    clip.wrapMode = wrap;
    clip.curves = std::move(curves);
    clip.events = std::move(events);
    return clip;
}

TEST(AnimationClip, WrapModesMapPlayingTimeIntoTheClip) {
    struct Case {
        WrapMode wrap;
        double playing;
        float expected;
    };
    // After the end, Once and ClampForever stay at 1. Loop starts over, so 3.0 gives 0 and not 1.
    // PingPong runs back on each second pass: 1.25 is a quarter of the way back, at 0.75, and 2.25
    // runs forward again at 0.25.
    const Case cases[] = {
        {WrapMode::Once, 0.25, 0.25f},     {WrapMode::Once, 1.5, 1.0f},  {WrapMode::ClampForever, 7.0, 1.0f},
        {WrapMode::Loop, 1.25, 0.25f},     {WrapMode::Loop, 3.0, 0.0f},  {WrapMode::PingPong, 1.25, 0.75f},
        {WrapMode::PingPong, 2.25, 0.25f}, {WrapMode::Loop, -1.0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Clip("c", c.wrap).ClipTime(c.playing), c.expected, 1e-5f)
            << static_cast<int>(c.wrap) << " at " << c.playing;

    // The last curve key is at 0.4 and the event at 0.7, so with the length set to 0 the later of
    // the two counts.
    AnimationClip derived =
        Clip("d", WrapMode::Once, {{"", "alpha", AnimationCurve::Linear(0, 0, 0.4f, 1)}}, {{0.7f, "OnEnd"}});
    derived.length = 0;
    EXPECT_FLOAT_EQ(derived.Length(), 0.7f) << "without a length, the last key or event";
}

TEST(AnimationClip, EventsFireOncePerPassIncludingAcrossLoopsAndTurns) {
    auto fired = [](const AnimationClip& clip, double from, double to, bool includeFrom) {
        std::vector<float> times;
        clip.ForEachEvent(from, to, includeFrom, [&](const AnimationEvent& e) { times.push_back(e.time); });
        return times;
    };
    // Listed out of time order on purpose: the results below must come in playing order.
    const std::vector<AnimationEvent> events = {{0.8f, "b"}, {0.0f, "a"}};
    const AnimationClip once = Clip("once", WrapMode::Once, {}, events);
    EXPECT_EQ(fired(once, 0, 0.5, true), std::vector<float>{0.0f})
        << "a key at the start fires on the first step";
    // The start of a step is left out unless asked for. Steps that follow each other share a
    // boundary, and an event on it would otherwise fire twice.
    EXPECT_EQ(fired(once, 0, 0.5, false), std::vector<float>{});
    EXPECT_EQ(fired(once, 0.5, 1.0, false), std::vector<float>{0.8f});

    const AnimationClip loop = Clip("loop", WrapMode::Loop, {}, events);
    // The events are met at play times 0.8, 1.0, 1.8, 2.0 and 2.8; the one at the start of the
    // clip fires again on each new pass.
    EXPECT_EQ(fired(loop, 0.5, 2.9, false), (std::vector<float>{0.8f, 0.0f, 0.8f, 0.0f, 0.8f}));

    const AnimationClip pingPong = Clip("pp", WrapMode::PingPong, {}, events);
    // Forward to 1, back to 0 at play time 2, forward again.
    EXPECT_EQ(fired(pingPong, 0.5, 2.9, false), (std::vector<float>{0.8f, 0.8f, 0.0f, 0.8f}));
}

// An object with a child "Badge/Icon"; the clip moves the child and scales the root.
class Playing : public ::testing::Test {
protected:
    // The event sink sits on the same object as the animation, which is where the clip's events
    // are delivered.
    Playing() {
        RegisterFixtures();
        root = context.scene.CreateGameObject("Root");
        GameObject* badge = context.scene.CreateGameObject("Badge", root->transform());
        icon = context.scene.CreateGameObject("Icon", badge->transform());
        sink = root->AddComponent<EventSink>();
        animation = root->AddComponent<Animation>();
    }
    void Give(AnimationClip clip, bool playAutomatically = false) {
        animation->playAutomatically = playAutomatically;
        animation->clips.push_back(std::move(clip));
    }
    // At clip time t the icon is at y = 10t and the root's x scale is 1 + 2t, so a test can work
    // out the expected pose from the time.
    AnimationClip Pop(WrapMode wrap) {
        return Clip("Pop", wrap,
                    {{"Badge/Icon", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 10)},
                     {"", "localScale.x", AnimationCurve::Linear(0, 1, 1, 3)}},
                    {{0.5f, "OnHit"}, {1.0f, "OnEnd"}});
    }

    SceneContext context;
    // These objects live in the context's scene; the fixture only points at them and deletes
    // nothing.
    GameObject* root;
    GameObject* icon;
    EventSink* sink;
    Animation* animation;
};

TEST_F(Playing, OnceSamplesCurvesOnChildrenAndCallsEventsThenStops) {
    Give(Pop(WrapMode::Once));
    ASSERT_TRUE(animation->Play("Pop"));
    context.Frames(15, 0.05f);  // 0.75 s
    EXPECT_NEAR(icon->transform()->localPosition().y, 7.5f, 1e-3f);
    EXPECT_NEAR(root->transform()->localScale().x, 2.5f, 1e-3f);
    EXPECT_EQ(root->transform()->localScale().y, 1) << "channels not animated keep their values";
    EXPECT_TRUE(animation->isPlaying());
    // Ten more steps bring the total to 1.25 s, past the end of the clip, so it has to stop by
    // itself.
    context.Frames(10, 0.05f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(icon->transform()->localPosition().y, 10, 1e-3f) << "ends on its last frame";
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"hit@5", "end"}));
}

TEST_F(Playing, PlayAutomaticallyLoopsAndStopAndRewindControlIt) {
    Give(Pop(WrapMode::Loop), true);
    context.scene.StartPending();
    animation->OnEnable();     // as when the object is enabled
    context.Frames(25, 0.1f);  // 2.5 s: two full loops and a half
    EXPECT_TRUE(animation->IsPlaying("Pop"));
    EXPECT_NEAR(icon->transform()->localPosition().y, 5, 1e-3f);
    // The end is passed at 1 s and 2 s; at 2.5 s the third pass is only half done.
    EXPECT_EQ(std::count(sink->heard.begin(), sink->heard.end(), "end"), 2);

    // The pose changes at once, without waiting for a frame.
    animation->Rewind();
    EXPECT_NEAR(icon->transform()->localPosition().y, 0, 1e-3f) << "rewinding samples time 0";
    animation->Stop();
    context.Frames(3, 0.1f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(icon->transform()->localPosition().y, 0, 1e-3f);
}

TEST_F(Playing, BadClipsAndBindingsAreReportedNotFatal) {
    // Three things here cannot be resolved: a child path, a transform channel and an event method.
    // Play still accepts the clip and fails only for a clip name it does not know.
    Give(Clip("Broken", WrapMode::Once,
              {{"Nowhere", "localScale.x", AnimationCurve::Linear(0, 0, 1, 1)},
               {"", "localScale.w", AnimationCurve::Linear(0, 0, 1, 1)}},
              {{0.5f, "NoSuchMethod"}}));
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(animation->Play("Broken"));
    // 1.5 s of steps, enough to pass the unknown event at 0.5 s and the end of the clip.
    context.Frames(30, 0.05f);
    EXPECT_EQ(root->transform()->localScale(), glm::vec3(1));
}

TEST(Animator, ParametersOfEachKindAndTriggersConsumedWhenRead) {
    RegisterFixtures();
    SceneContext context;
    GameObject* object = context.scene.CreateGameObject("Character");
    auto* animator = object->AddComponent<Animator>();
    animator->parameters = {{"Crouch", AnimatorParameterType::Bool, 0, 0, true},
                            {"Jump", AnimatorParameterType::Trigger}};
    // Puts the declared defaults in force, so Crouch reads true before anything has set it.
    animator->Awake();

    EXPECT_TRUE(animator->GetBool("Crouch")) << "declared defaults";
    animator->SetBool("Crouch", false);
    EXPECT_FALSE(animator->GetBool("Crouch"));
    // Speed and Dance are not declared above: setting an undeclared parameter creates it, while
    // reading an unknown one gives 0.
    animator->SetFloat("Speed", 3.5f);
    animator->SetInteger("Dance", 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.5f);
    EXPECT_EQ(animator->GetInteger("Dance"), 2);
    EXPECT_EQ(animator->GetFloat("Unknown"), 0);

    EXPECT_FALSE(animator->GetTrigger("Jump"));
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetTrigger("Jump"));
    EXPECT_FALSE(animator->GetTrigger("Jump")) << "reading consumed it";
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->GetTrigger("Jump"));

    animator->SetFloat("Crouch", 1);  // the wrong kind changes nothing
    EXPECT_FALSE(animator->GetBool("Crouch"));
}

TEST(Animator, TransitionsPlayClipsWhenABoolTurns) {
    RegisterFixtures();
    SceneContext context;
    GameObject* menu = context.scene.CreateGameObject("Menu");
    auto* animation = menu->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->clips = {Clip("Open", WrapMode::Once), Clip("Close", WrapMode::Once)};
    auto* animator = menu->AddComponent<Animator>();
    // Each transition holds a parameter, the value it must turn to and the clip to play. "Open" is
    // both a parameter and a clip here, and the same parameter turning false plays "Close".
    animator->transitions = {{"Open", true, "Open"}, {"Open", false, "Close"}};
    animator->SetBool("Open", true);
    // The clip starts within SetBool itself, as no frame is stepped in between.
    EXPECT_TRUE(animation->IsPlaying("Open"));
    animator->SetBool("Open", false);
    EXPECT_TRUE(animation->IsPlaying("Close"));
}

}  // namespace
}  // namespace eq::test
