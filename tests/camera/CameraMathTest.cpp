#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/CameraMath.h"

namespace {

TEST(CameraMath, TheFieldOfViewKeepsTheNineBySixteenViewAndGrowsOnTallerScreens) {
    struct Case {
        int width, height;
        float fov;
    };
    // iPhone6Fov 60, iPhoneXFov 70.
    const Case cases[] = {
        {1080, 1920, 60},       // 9:16, aspect 0.5625
        {750, 1334, 60},        // aspect 0.5622 rounds to 0.56
        {768, 1024, 60},        // a 3:4 tablet
        {111, 200, 60},         // aspect 0.555: 55.5 hundredths round to the even 56
        {109, 200, 61.75f},     // aspect 0.545: 54.5 hundredths round to the even 54
        {1125, 2436, 70.068f},  // 9:19.5
        {1440, 3200, 71.25f},   // aspect 0.45, beyond iPhoneXFov
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraMath::FitFieldOfView(60, 70, c.width, c.height), c.fov, 1e-3f)
            << c.width << "x" << c.height;
}

TEST(CameraMath, TheOrthographicSizeKeepsTheReferenceWidthAndWiderScreensKeepTheReferenceHeight) {
    struct Case {
        int width, height;
        float size;
    };
    const Case cases[] = {
        {750, 1334, 1334 / 65.0f * 0.5f},   // 10.26
        {1125, 2436, 1624 / 65.0f * 0.5f},  // 12.49
        {1080, 1920, 1334 / 65.0f * 0.5f},  // exactly 16:9 counts as wider
        {768, 1024, 1334 / 65.0f * 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraMath::FitOrthographicSize(750, 65, c.width, c.height), c.size, 1e-4f)
            << c.width << "x" << c.height;
}

TEST(CameraMath, SmoothDampClosesAGapCriticallyDampedWithoutPassingTheTarget) {
    // A critically damped spring starting at rest closes 1 - 3/e^2 (59.4%) of the gap in one smooth time.
    const float smoothTime = 0.25f;
    const float dt = 0.02f;
    float at = 0;
    float velocity = 0;
    float previous = at;
    for (int step = 1; step <= 200; ++step) {
        at = CameraMath::SmoothDamp(at, 2, velocity, smoothTime, dt);
        ASSERT_GE(at, previous) << "step " << step;
        ASSERT_LE(at, 2.0f) << "step " << step;
        previous = at;
        if (step == static_cast<int>(smoothTime / dt + 0.5f)) {
            EXPECT_NEAR(at / 2, 1 - 3 / std::exp(2.0f), 0.03f);
        }
    }
    EXPECT_NEAR(at, 2, 1e-4f);

    // Moving fast past the target stops on it.
    float fast = 10;
    EXPECT_EQ(CameraMath::SmoothDamp(0.99f, 1, fast, smoothTime, dt), 1.0f);
    EXPECT_EQ(fast, 0.0f);
    // A zero smooth time all but arrives in one step.
    float still = 0;
    EXPECT_NEAR(CameraMath::SmoothDamp(0, 1, still, 0, dt), 1, 1e-3f);
}

}  // namespace
