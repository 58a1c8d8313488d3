/*
 * Reads faulty JSON through eq::Resources::Read and compares the reported errors as text. The
 * resource roots are shared by the whole process: the fixture sets them before each test and puts
 * the shipped root back afterwards. Each test gives ErrorsOf a path and the type to read it as,
 * then checks the number, order and wording of what comes back.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "design/CameraDesign.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/VibrationSettings.h"
#include "engine/assets/Resources.h"

// Copies of shipped design files, each broken on purpose, must be refused with the file, the place
// in it and what was expected, and every fault of a file must be named.
namespace {

class BrokenDesign : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixtures come first; the shipped design behind them supplies what they refer to.
        eq::Resources::SetRoot(std::filesystem::path(EQ_SOURCE_ASSETS).parent_path() /
                               "tests/design/fixtures");
        eq::Resources::AddRoot(EQ_SOURCE_ASSETS "/Resources");
    }
    // Without this, later tests in the same process would find the broken copies before the
    // shipped files.
    void TearDown() override { eq::Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources"); }

    // Expects the read to fail and returns each error in its printed form. EXPECT is used because
    // gtest's ASSERT macros cannot stand in a function that returns a value.
    template <class T>
    static std::vector<std::string> ErrorsOf(std::string_view path) {
        std::vector<eq::AssetError> errors;
        EXPECT_FALSE(eq::Resources::Read<T>(path, errors)) << path << " should be refused";
        std::vector<std::string> lines;
        for (const eq::AssetError& error : errors) lines.push_back(error.ToString());
        return lines;
    }
};

TEST_F(BrokenDesign, ACohortReportsEachFaultAtItsPlace) {
    // The whole list is compared, so an extra error or a changed order fails too. Positions in
    // arrays count from zero: idleCoins/2 is the third entry.
    EXPECT_EQ(
        ErrorsOf<CohortDesign>("Settings/Cohorts/Broken"),
        (std::vector<std::string>{
            "Settings/Cohorts/Broken.json: /gameplay/gravty: unknown field \"gravty\", expected one of "
            "gravity, playerStartPosition, playerStartScale, groundCheckerDistance, soundIndex",
            "Settings/Cohorts/Broken.json: /mechanics/movementInfo/cameraType: expected one of \"M1\", "
            "\"Bumpers\", got \"Drone\"",
            "Settings/Cohorts/Broken.json: /protoVariables/minJumpForce: expected a number, got \"fast\"",
            "Settings/Cohorts/Broken.json: /incrementals/idleCoins/2/upgradeCost: expected an integer, got "
            "12.5",
        }));
}

TEST_F(BrokenDesign, ACameraReportsABrokenCurveKeyAndAShortVector) {
    const std::vector<std::string> errors = ErrorsOf<CameraDesign>("Settings/Cameras/Broken");
    // Asserted, not just expected, because both entries are indexed below.
    ASSERT_EQ(errors.size(), 2u);
    // rfind with start 0 can match only at the beginning, so a result of 0 means "starts with".
    // The rest of the message is left open.
    EXPECT_EQ(
        errors[0].rfind("Settings/Cameras/Broken.json: /cameraCoreInfo/initialCameraOffset: expected ", 0),
        0u)
        << errors[0];
    EXPECT_EQ(errors[1],
              "Settings/Cameras/Broken.json: /cameraDieAnim/animCurve/keys/1/time: expected a number, got "
              "\"later\"");
}

TEST_F(BrokenDesign, MalformedTextIsReportedWithItsPosition) {
    const std::vector<std::string> errors = ErrorsOf<VibrationSettings>("Settings/VibrationSettings");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Settings/VibrationSettings.json: ", 0), 0u) << errors[0];
    // Text that does not parse has no field to name, so the position has to come as a line.
    EXPECT_NE(errors[0].find("line"), std::string::npos) << errors[0];
}

TEST_F(BrokenDesign, CohortListsMustNameExistingCohortsInsideTheResources) {
    const std::vector<std::string> errors = ErrorsOf<CohortSettings>("Settings/CohortSettings");
    // Exactly two errors also means that the other entries of both lists were accepted.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "Settings/CohortSettings.json: /liveCohorts/3: expected an existing asset, got "
              "\"Settings/Cohorts/Gone\"");
    EXPECT_EQ(
        errors[1].rfind("Settings/CohortSettings.json: /debugScreenCohorts/4: refused resource path", 0), 0u)
        << errors[1];
}

}  // namespace
