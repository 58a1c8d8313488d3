/*
 * Fixes which typed texts count as a whole number or a finite decimal, and checks that a number
 * turned into text reads back as the same float.
 */
#include <gtest/gtest.h>

#include <optional>

#include "helpers/DecimalText.h"

namespace {

TEST(DecimalText, WholeNumbersAreReadAsTypedOrRefused) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // 2147483647 is the largest 32-bit int, so one more must be refused and not wrapped. "3.0" and
    // "1e2" are refused although their values are whole.
    const Case cases[] = {
        {"12", 12},          {" -3 ", -3},    {"+7", 7},        {"0", 0},
        {"2147483647", 2147483647},           {"2147483648", std::nullopt},
        {"", std::nullopt},  {"  ", std::nullopt}, {"abc", std::nullopt}, {"3.0", std::nullopt},
        {"1e2", std::nullopt}, {"12a", std::nullopt}, {"+-1", std::nullopt}, {"++1", std::nullopt},
        {"+", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseWholeNumberText(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalText, DecimalsRefuseWhatIsNotAFiniteNumber) {
    EXPECT_EQ(ParseDecimalText(" 2.5 "), 2.5f);
    EXPECT_EQ(ParseDecimalText("+1e1"), 10.0f);
    // 1e99 is beyond the range of a float and must be refused, not read as infinity.
    for (const char* text : {"", "x", "1,5", "nan", "inf", "-inf", "1e99", "+"})
        EXPECT_EQ(ParseDecimalText(text), std::nullopt) << '"' << text << '"';
}

TEST(DecimalText, ShowsTheShortestTextThatReadsBack) {
    EXPECT_EQ(DecimalText(7), "7");
    EXPECT_EQ(DecimalText(-9.81f), "-9.81");
    EXPECT_EQ(DecimalText(0.1f), "0.1");
    EXPECT_EQ(ParseDecimalText(DecimalText(1.0f / 3.0f)), 1.0f / 3.0f);
}

}  // namespace
