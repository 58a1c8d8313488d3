/*
 * Checks phrase look-up: a known key gives its English phrase, an unknown one gives the caller's
 * fallback or else the key itself. The fixture redirects the log into a list, so the tests can
 * count the reports of missing keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "design/DesignData.h"
#include "design/Phrases.h"
#include "engine/core/Log.h"

namespace {

class PhrasesTest : public testing::Test {
protected:
    // Whether a key was already reported is remembered between calls, so the reset has to precede
    // each test for the log counts to hold.
    PhrasesTest() {
        Phrases::ResetForTests();
        previous =
            eq::Log::SetSink([this](eq::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    // The sink captures this fixture, so the previous one must be back in place before the list of
    // lines is destroyed.
    ~PhrasesTest() override {
        eq::Log::SetSink(std::move(previous));
        Phrases::ResetForTests();
        DesignData::ResetForTests();
    }

    std::vector<std::string> logged;
    eq::Log::Sink previous;
};

TEST_F(PhrasesTest, AMissingKeyShowsAsItselfAndIsLoggedOnce) {
    EXPECT_EQ(Phrases::Get("store.no_such_phrase"), "store.no_such_phrase");
    EXPECT_EQ(Phrases::Get("store.no_such_phrase"), "store.no_such_phrase");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("store.no_such_phrase"), std::string::npos);
    EXPECT_EQ(Phrases::Get("store.no_such_phrase", "fallback"), "fallback");
    EXPECT_EQ(logged.size(), 1u) << "a caller with its own text is not logged";
}

TEST_F(PhrasesTest, AShippedKeyShowsItsEnglishPhrase) {
    EXPECT_EQ(Phrases::Get("store.title"), "Characters");
    EXPECT_EQ(Phrases::Get("store.title", "unused"), "Characters");
    EXPECT_TRUE(logged.empty());
}

// The check of --validate-assets: every key the templates and the store show is in the table.
TEST_F(PhrasesTest, TheShippedTableHoldsEveryKeyTheGameShows) {
    const std::vector<std::string> used = UsedPhraseKeys();
    EXPECT_NE(std::find(used.begin(), used.end(), "store.unlock_random"), used.end())
        << "keys of the templates";
    EXPECT_NE(std::find(used.begin(), used.end(), "Ghost"), used.end()) << "achievement characters' names";
    // Each error becomes its own failure, so one run names all the bad keys found.
    for (const eq::AssetError& error : ValidatePhrases()) ADD_FAILURE() << error.ToString();
}

}  // namespace
