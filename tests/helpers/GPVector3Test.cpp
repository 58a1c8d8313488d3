/*
 * Checks that three typed texts become a vector only when all of them are finite numbers, and that
 * a vector written out as placeholder texts parses back exactly.
 */
#include <gtest/gtest.h>

#include "helpers/GPVector3.h"

namespace {

TEST(GPVector3, TryParseReadsThreeNumbersOrGivesZero) {
    struct Case {
        GPVector3 input;
        bool parses;
        glm::vec3 result;
    };
    // One bad field is enough to zero the whole result, so the good numbers beside it must not
    // leak through.
    const Case cases[] = {
        {{"1", "-9.81", "0.5"}, true, {1, -9.81f, 0.5f}},
        {{" 2 ", "+3", "1e2"}, true, {2, 3, 100}},
        {{"1", "x", "3"}, false, {0, 0, 0}},
        {{"", "1", "1"}, false, {0, 0, 0}},
        {{"1", "2", "3abc"}, false, {0, 0, 0}},
        {{"1,5", "2", "3"}, false, {0, 0, 0}},
        {{"1", "2", "nan"}, false, {0, 0, 0}},
        {{"inf", "2", "3"}, false, {0, 0, 0}},
        {{"+-1", "2", "3"}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starting from 7 shows that a failed parse writes zeros and does not just leave the
        // output alone.
        glm::vec3 result(7, 7, 7);
        EXPECT_EQ(GPVector3::TryParse(c.input, result), c.parses)
            << c.input.x << " " << c.input.y << " " << c.input.z;
        EXPECT_EQ(result, c.result) << c.input.x << " " << c.input.y << " " << c.input.z;
    }
}

TEST(GPVector3, PlaceholderTextsParseBackToTheSameVector) {
    GPVector3 inputs;
    // A third has no exact decimal form, so it tests that the text carries enough digits.
    const glm::vec3 gravity(0, -9.81f, 1.0f / 3.0f);
    inputs.SetPlaceholder(gravity);
    EXPECT_EQ(inputs.x, "0");
    EXPECT_EQ(inputs.y, "-9.81");
    glm::vec3 parsed;
    ASSERT_TRUE(GPVector3::TryParse(inputs, parsed));
    EXPECT_EQ(parsed, gravity);
}

}  // namespace
