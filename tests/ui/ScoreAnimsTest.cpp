/*
 * Builds small node trees from JSON, fires score effects on them and steps the frame clock to see
 * what they write, how they move and when they go. The streak tests send scores through Play() and
 * look for the texts that appear under the counter's container; the other tests work on the
 * component itself. Everything hangs under the root of the inherited UI fixture, and time moves
 * only through context.Frames, at sixty frames a second by default, so the frame counts below
 * stand for exact durations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "design/ArtSettings.h"
#include "design/GameSettings.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "ui/UiSceneTest.h"
#include "ui/anim/Decorations.h"
#include "ui/anim/ScoreTexts.h"
#include "ui/anim/UIPerfectAnimCounter.h"

namespace {

using nlohmann::json;

// A clip that only takes time: the effects live exactly as long as their clip.
json HoldClip(float length) {
    // With automatic play off, building the node starts nothing: the clip's time runs from when
    // the effect plays it.
    return {{"type", "Animation"},
            {"playAutomatically", false},
            {"clips", {{{"name", "Hold"}, {"length", length}}}}};
}

class ScoreAnimsTest : public UiSceneTest {
protected:
    // Returns a plain pointer, so a test that waits for the object to be destroyed has to hold it
    // in an eq::Ref instead.
    eq::GameObject* Make(const json& node) {
        eq::GameObject* made = flow::Build(node);
        made->transform()->SetParent(root->transform(), false);
        return made;
    }
};

TEST_F(ScoreAnimsTest, AScoreTextWithoutAnAnimationGoesTheSameFrame) {
    for (const std::string type : {"TextAnimation", "UIScoreAnim"}) {
        SCOPED_TRACE(type);
        // The Ref turns false when its object is gone, which lets the test ask after the object's
        // end.
        eq::Ref<eq::GameObject> text = Make(flow::Node("Text", {{{"type", type}}}));
        if (type == "TextAnimation")
            text->GetComponent<TextAnimation>()->Init("+3");
        else
            text->GetComponent<UIScoreAnim>()->Init("+3");
        // Destruction has two steps: Init marks the object at once, and the object itself goes
        // when the frame ends.
        EXPECT_TRUE(text->IsDestroyed());
        context.Frames(1);
        EXPECT_FALSE(text) << "gone at the end of the frame it was made in";
    }
}

TEST_F(ScoreAnimsTest, AWorldScoreTextWritesBothMeshesAndGoesWhenItsClipEnds) {
    eq::Ref<eq::GameObject> text = Make(flow::Node(
        "Text",
        {{{"type", "TextAnimation"}, {"textObject", "Front"}, {"shadowObject", "Back"}, {"anim", "."}},
         HoldClip(0.5f)},
        {flow::Node("Front", {{{"type", "TextMesh"}}}), flow::Node("Back", {{{"type", "TextMesh"}}})}));
    text->GetComponent<TextAnimation>()->Init("+20");
    for (const char* mesh : {"Front", "Back"})
        EXPECT_EQ(text->transform()->Find(mesh)->gameObject()->GetComponent<eq::TextMesh>()->text, "+20")
            << mesh;
    context.Frames(27);  // 0.45 s
    EXPECT_TRUE(text && !text->IsDestroyed()) << "still playing";
    // 27 + 6 frames make 0.55 s, just past the clip's 0.5 s.
    context.Frames(6);
    EXPECT_FALSE(text) << "gone once the clip has played";
}

// Scores at the given times (seconds), with the cohort's pace and count: how many perfect texts show.
struct Streak {
    // The longest gap in seconds that keeps a streak going: with 0.5, a score 0.4 s after the last
    // one counts and one 0.6 s after it does not.
    float pace;
    // How many scores make up a streak. Counting begins again after each text, so six quick scores
    // with a count of 3 show two.
    float count;
    std::vector<float> times;
    int shown;
};

class PerfectStreakTest : public ScoreAnimsTest, public testing::WithParamInterface<Streak> {};

TEST_P(PerfectStreakTest, ShowsAPerfectTextAfterEnoughQuickScores) {
    const Streak& streak = GetParam();
    // artDesign is empty until emplaced, so this has to come before the settings are written
    // through it.
    cohort->artDesign.emplace();
    cohort->artDesign->perfectTextAnim = {true, streak.pace, streak.count};
    eq::GameObject* header = Make(flow::Node("Header", {{{"type", "RectTransform"}}}));
    auto* counter = header->AddComponent<UIPerfectAnimCounter>();
    counter->SetContainer(header->transform());

    // Texts play for a while and go, so each is counted as it appears.
    std::set<eq::InstanceId> shown;
    const std::vector<std::string>& texts = DesignData::Settings().perfectText;
    const float start = eq::Time::time();
    // Steps whole frames up to each score's time. The small tolerance absorbs rounding in the
    // summed frame times, which could otherwise cost an extra frame.
    for (float at : streak.times) {
        while (eq::Time::time() - start < at - 1e-4f) context.Frames(1);
        Play().SendOnPlayerScore(1);
        for (const UIPerfectAnim* perfect : header->GetComponentsInChildren<UIPerfectAnim>()) {
            // A text may still be playing when later scores arrive; the set of ids counts it once
            // however often it is seen.
            shown.insert(perfect->GetInstanceID());
            // The test accepts any of the design's texts, so it does not depend on which one the
            // counter picks.
            EXPECT_NE(std::find(texts.begin(), texts.end(), perfect->text->text), texts.end())
                << perfect->text->text;
        }
    }
    EXPECT_EQ(static_cast<int>(shown.size()), streak.shown);
}

// In the third row the score at 1.0 comes 0.6 s late and is dropped, leaving only 1.2 and 1.4, one
// short of three. The fourth row adds 1.6 and completes the streak.
INSTANTIATE_TEST_SUITE_P(Table, PerfectStreakTest,
                         testing::Values(Streak{0.5f, 3, {0.0f, 0.4f, 0.8f}, 1},
                                         // The late score breaks the streak and starts none of its own.
                                         Streak{0.5f, 3, {0.0f, 0.4f, 1.0f}, 0},
                                         Streak{0.5f, 3, {0.0f, 0.4f, 1.0f, 1.2f, 1.4f}, 0},
                                         Streak{0.5f, 3, {0.0f, 0.4f, 1.0f, 1.2f, 1.4f, 1.6f}, 1},
                                         // The first score of a streak may come at any time.
                                         Streak{0.5f, 3, {2.0f, 2.3f, 2.6f, 2.9f, 3.2f, 3.5f}, 2},
                                         Streak{0.5f, 1, {0.0f, 3.0f, 3.1f}, 3}));

TEST_F(ScoreAnimsTest, ADisabledCounterHearsNoScores) {
    cohort->artDesign.emplace();
    // With a count of 1 a single score is enough for an enabled counter, so an empty result can be
    // put down to the disabling.
    cohort->artDesign->perfectTextAnim = {true, 0.5f, 1};
    eq::GameObject* header = Make(flow::Node("Header", {{{"type", "RectTransform"}}}));
    auto* counter = header->AddComponent<UIPerfectAnimCounter>();
    counter->SetContainer(header->transform());
    counter->SetEnabled(false);
    Play().SendOnPlayerScore(1);
    EXPECT_TRUE(header->GetComponentsInChildren<UIPerfectAnim>().empty());
}

TEST_F(ScoreAnimsTest, ScaleAnimationBreathesTheWidthOnlyAtOneUnitASecond) {
    eq::GameObject* badge =
        Make(flow::Node("Badge", {{{"type", "ScaleAnimation"}, {"minScale", 1}, {"maxScale", 1.5}}}));
    // Unequal y and z values show up any scaling that reaches beyond the width.
    badge->transform()->SetLocalScale({1, 3, 4});
    const auto width = [&] { return badge->transform()->localScale().x; };
    float widest = 0;
    // The width is read before each step, so the last reading is at 29 frames, about 1.48, which
    // the tolerance of 0.05 allows for. The loop still ends 30 frames in, at the turning point.
    for (int frame = 0; frame < 30; ++frame, context.Frames(1)) widest = std::max(widest, width());
    EXPECT_NEAR(widest, 1.5f, 0.05f) << "grows to the largest scale in half a second";
    context.Frames(30);
    EXPECT_NEAR(width(), 1.0f, 0.05f) << "and back in the next half";
    EXPECT_EQ(badge->transform()->localScale().y, 3);
    EXPECT_EQ(badge->transform()->localScale().z, 4);
}

TEST_F(ScoreAnimsTest, RotateObjectTurnsAboutItsOwnAxis) {
    eq::GameObject* wheel =
        Make(flow::Node("Wheel", {{{"type", "RotateObject"}, {"speed", 90}, {"rotateAxis", {0, 1, 0}}}}));
    // The tip tells the object's own axis from its parent's: turned about the parent's up axis,
    // forward would end along x and leave y at 0.
    wheel->transform()->SetLocalEulerAngles({0, 0, 90});
    context.Frames(60);
    // A quarter turn about its own (tipped) up axis swings its forward axis to where its right was.
    const glm::vec3 forward = wheel->transform()->localRotation() * glm::vec3(0, 0, 1);
    // Sixty frames at 90 degrees a second make the quarter turn. Taking the absolute value of y
    // leaves the direction of the turn open.
    EXPECT_NEAR(forward.x, 0, 0.03f);
    EXPECT_NEAR(std::abs(forward.y), 1, 0.03f);
}

}  // namespace
