/*
 * Checks how the gameplay camera frames, follows and is moved by scripted adjustments. Character
 * and container are moved directly, requests go in through the manager, and frames then run until
 * a delay, a damping or a move has had time to act. Positions are mostly compared in the rig's
 * local space, where the container's travel along the track drops out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "CameraTestSupport.h"

namespace {

using camera_test::CameraRigFixture;
using camera_test::Move;

// Adds short readers of the camera state to the shared rig.
class FollowCameraTest : public CameraRigFixture {
protected:
    // Fetched anew on each use, because a cohort load replaces the follow and a kept pointer would
    // go stale. The manager keeps ownership.
    GameplayCamera* follow() const { return manager->gameplayCamera.get(); }
    glm::vec3 local() const { return lens()->localPosition(); }
    // Brings angles above 180 back below zero, so 355 reads as -5 and can be compared with a
    // signed pitch.
    float pitch() const {
        const float x = lens()->localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
};

TEST_F(FollowCameraTest, AttachingFramesTheCharacterFromTheOffsetWithTheFittedView) {
    // A wrong view on purpose, so that attaching has to set it again.
    camera->fieldOfView = 10;
    character->SetLocalPosition({0.5f, 0, 0});
    manager->AttachCamera(character);
    // The container is at (0, 1, 10), so the character stands at (0.5, 1, 10) and the camera
    // belongs at (0.5, 6, 2).
    EXPECT_LT(glm::distance(lens()->position(), character->position() + kOffset), 1e-4f);
    EXPECT_NEAR(lens()->eulerAngles().x, 20, 1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, manager->OrigFov());
    EXPECT_EQ(manager->transform()->localPosition(), glm::vec3(0)) << "the rig rides its container";
}

TEST_F(FollowCameraTest, TheFollowGlidesSidewaysAndUpWithTheirOwnDampingAndLeavesTheTrackAxisToTheContainer) {
    const float z = local().z;
    character->SetLocalPosition({1, 1, 0});
    Seconds(0.1f);  // the sideways smooth time
    const glm::vec3 after = local() - kOffset;
    // One smooth time closes 1 - 3 / 7.389 = 0.594 of the 1 m gap. The vertical smooth time is
    // twice as long, so less of that gap is closed.
    EXPECT_NEAR(after.x, 1 - 3 / std::exp(2.0f), 0.03f);
    EXPECT_LT(after.y, after.x) << "the vertical follow is slower";
    Seconds(2);
    EXPECT_LT(glm::distance(local(), glm::vec3(1, 1, 0) + kOffset), 1e-3f);
    EXPECT_FLOAT_EQ(local().z, z);

    // The container carries the camera forward rigidly.
    container->SetPosition(container->position() + glm::vec3(0, 0, 5));
    Steps(1);
    EXPECT_LT(glm::distance(lens()->position(), character->position() + kOffset), 1e-3f);
}

TEST_F(FollowCameraTest, TheBumperCameraHoldsTheMiddleWithinTheBumpersAndFollowsBeyondThem) {
    DesignData::LoadedCohort()->mechanics.movementInfo.cameraType = CameraType::Bumpers;
    LoadCohort();
    struct Case {
        float x, cameraX;
    };
    // The bumpers themselves still count as the middle. Just past them the camera goes to the
    // character's full x, 1.01, and not to the 0.01 beyond the bumper.
    const Case cases[] = {{0.5f, 0}, {1, 0}, {-1, 0}, {1.01f, 1.01f}, {-1.5f, -1.5f}};
    for (const Case& c : cases) {
        character->SetLocalPosition({c.x, 0.5f, 0});
        Seconds(3);
        EXPECT_NEAR(local().x, c.cameraX, 1e-3f) << "character at " << c.x;
        EXPECT_NEAR(local().y, 0.5f + kOffset.y, 1e-3f);
    }
}

TEST_F(FollowCameraTest, AnAdjustmentAskedForAgainWithinItsDelayStartsOnceADelayAfterTheLastRequest) {
    const CameraIncrementAnim up = Move({0, 2, 0}, {0, 0, 0}, 0.5f);
    manager->OnCameraAjustTrigger(up);
    Seconds(0.3f);
    manager->OnCameraAjustTrigger(up);
    Seconds(0.4f);  // 0.7 s after the first request
    EXPECT_FALSE(follow()->IsAdjusting());
    EXPECT_EQ(follow()->offset, kOffset);
    // The second request came at 0.3 s, so the move is due at 0.8 s and this reaches 0.82 s. Had
    // both requests played, the offset would end 4 m higher instead of 2.
    Seconds(0.12f);
    EXPECT_TRUE(follow()->IsAdjusting());
    Seconds(1.1f);
    EXPECT_FALSE(follow()->IsAdjusting());
    EXPECT_LT(glm::distance(follow()->offset, kOffset + glm::vec3(0, 2, 0)), 1e-4f) << "played once";
}

TEST_F(FollowCameraTest, AnAdjustmentAddsToTheOffsetAndPitchOrSetsThemAndAnOvershootingCurveStopsAtTheEnd) {
    // The curve rises to 1.5 half-way and stays there: the blend never passes the end.
    const eq::AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1.5f, 0, 0}});
    struct Case {
        bool fixed;
        glm::vec3 offset;
        float pitch;
    };
    // Added, the move ends at (0, 6, -10) with pitch 20 + 10 = 30. Fixed, its own values become
    // the offset and the pitch.
    const Case cases[] = {{false, kOffset + glm::vec3(0, 1, -2), 30}, {true, {0, 1, -2}, 10}};
    for (const Case& c : cases) {
        // Returns offset and pitch to the design's values, which the previous case has moved.
        LoadCohort();
        CameraIncrementAnim move = Move({0, 1, -2}, {10, 0, 0}, 0, overshoot);
        move.useAsFixedOffset = c.fixed;
        manager->OnCameraAjustTrigger(move);
        for (int frame = 0; frame < 60; ++frame) {
            Steps(1);
            // Share of the way covered; an unclamped curve would reach 1.5 here.
            const float done = glm::distance(follow()->offset, kOffset) / glm::distance(c.offset, kOffset);
            ASSERT_LE(done, 1 + 1e-4f) << "frame " << frame;
        }
        EXPECT_LT(glm::distance(follow()->offset, c.offset), 1e-4f) << "fixed " << c.fixed;
        EXPECT_NEAR(pitch(), c.pitch, 1e-3f) << "fixed " << c.fixed;
        EXPECT_NEAR(lens()->localEulerAngles().y, 0, 1e-3f);
    }
}

TEST_F(FollowCameraTest, AWinStopsTheFollowAtOnceAndTheFinishMovePlaysAfterItsDelayOrNotAtAll) {
    for (const bool enabled : {true, false}) {
        LoadCohort();
        Steps(5);
        CameraIncrementAnim& finish = design().cameraFinishAnim;
        // Written after the load and before the win, so the move has to be read no earlier than
        // the win.
        finish = Move({0, -1, 2}, {-5, 0, 0}, 0.2f);
        finish.enableAnim = enabled;
        const glm::vec3 start = local();
        manager->OnLevelWin();
        EXPECT_FALSE(follow()->IsAttached());
        // A follow that was still attached would chase this step during the delay.
        character->SetLocalPosition({2, 2, 0});
        Seconds(0.18f);
        EXPECT_EQ(local(), start) << "neither following nor moving yet";
        // Now 1.28 s after the win, past the 0.2 s delay and the 1 s move.
        Seconds(1.1f);
        const glm::vec3 end = enabled ? start + glm::vec3(0, -1, 2) : start;
        EXPECT_LT(glm::distance(local(), end), 1e-4f) << "enabled " << enabled;
        EXPECT_NEAR(pitch(), enabled ? 15 : 20, 1e-3f);
    }
}

TEST_F(FollowCameraTest, ADebugRestartDropsAMoveStillWaitingForItsDelay) {
    manager->OnCameraAjustTrigger(Move({0, 2, 0}, {0, 0, 0}, 0.5f));
    manager->OnDebugRestart();
    // A surviving move would have started at 0.5 s and still be running now.
    Seconds(1);
    EXPECT_FALSE(follow()->IsAdjusting());
    EXPECT_EQ(follow()->offset, kOffset);
}

}  // namespace
