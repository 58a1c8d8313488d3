/*
 * Runs one set of checks on values, defaults, deletion, ordering and the text dump against two
 * kinds of store. The bool parameter picks the kind: false stays with the in-memory store that the
 * base SetUp leaves, true opens a file in the test's directory. The test bodies do not ask which
 * one they have, so a difference between the two shows up as a failure of one variant.
 */
#include <climits>
#include <sstream>

#include "PrefsTestSupport.h"

namespace eq {
namespace {

using Entry = PlayerPrefs::Entry;
using Type = PlayerPrefs::Entry::Type;

// Every behaviour holds for the in-memory store and for a file store alike.
class PlayerPrefsValues : public test::PrefsTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        test::PrefsTest::SetUp();
        if (GetParam()) {
            ASSERT_TRUE(PlayerPrefs::Open(Dir() / "prefs.db"));
        }
    }
};

TEST_P(PlayerPrefsValues, IntsRoundTrip) {
    // Besides both ends of the int range, the cases use an empty key and a non-ASCII key, which
    // are as valid as others.
    const std::pair<std::string, int> cases[] = {
        {"zero", 0}, {"negative", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"", 7}, {"ключ ✓", 42},
    };
    for (const auto& [key, value] : cases) EXPECT_TRUE(PlayerPrefs::SetInt(key, value)) << key;
    // Flush also answers true for the in-memory store.
    EXPECT_TRUE(PlayerPrefs::Flush());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // The default 99 is none of the stored values, so a lost key cannot pass for a found one.
        EXPECT_EQ(PlayerPrefs::GetInt(key, 99), value) << key;
    }
}

TEST_P(PlayerPrefsValues, StringsRoundTripByteForByte) {
    // The length 10 in the "nul" case is needed: without it the string would end at the zero byte,
    // after 3 characters. The key with the quote would break any SQL statement that pasted keys
    // into its text.
    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"bool", "True"},
        {"looksLikeInt", "12"},  // stays a string, never turned into a number
        {"unicode", "héllo wörld ✓ 日本語 🎈"},
        {"newline", "line\nbreak"},
        {"nul", std::string("nul\0inside", 10)},
        {"x'); DROP TABLE prefs; --", "quotes ' \" and ?1 stay data"},
    };
    for (const auto& [key, value] : cases) EXPECT_TRUE(PlayerPrefs::SetString(key, value)) << key;
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // A default that is not stored anywhere tells the stored empty string from a missing key.
        EXPECT_EQ(PlayerPrefs::GetString(key, "default"), value) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("looksLikeInt", -5), -5);
}

TEST_P(PlayerPrefsValues, MissingKeyOrOtherTypeGivesTheDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");

    PlayerPrefs::SetInt("key", 5);
    EXPECT_EQ(PlayerPrefs::GetString("key", "fallback"), "fallback");
    PlayerPrefs::SetString("key", "5");  // replaces the int
    EXPECT_EQ(PlayerPrefs::GetInt("key", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("key"), "5");
    PlayerPrefs::SetInt("key", 6);  // and back
    EXPECT_EQ(PlayerPrefs::GetInt("key", -1), 6);
    // A key holds one value of one type: three writes of changing type leave a single entry, not
    // one for each type.
    EXPECT_EQ(PlayerPrefs::All(), (std::vector<Entry>{{"key", Type::Int, "6"}}));
}

TEST_P(PlayerPrefsValues, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::DeleteKey("missing");  // a no-op
    PlayerPrefs::DeleteKey("b");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetString("b", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::All(), (std::vector<Entry>{{"a", Type::Int, "1"}, {"c", Type::Int, "3"}}));

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("a", 4);  // still usable afterwards
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
}

TEST_P(PlayerPrefsValues, AllIsSortedByKeyBytes) {
    // The keys go in out of order, so the sorted result cannot come from the order of insertion.
    for (const char* key : {"b", "é", "B", "ab", "a b", "_", "a", ""}) PlayerPrefs::SetString(key, key);
    PlayerPrefs::SetInt("Ach_Ninja", -3);
    std::vector<std::string> keys;
    for (const Entry& entry : PlayerPrefs::All()) keys.push_back(entry.key);
    // Upper case before "_" before lower case; multi-byte UTF-8 (0xC3...) after ASCII.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "Ach_Ninja", "B", "_", "a", "a b", "ab", "b", "é"}));
    // The empty key takes index 0. An int is listed as decimal text with its sign.
    EXPECT_EQ(PlayerPrefs::All()[1], (Entry{"Ach_Ninja", Type::Int, "-3"}));
}

TEST_P(PlayerPrefsValues, DumpWritesOneLinePerKey) {
    PlayerPrefs::SetInt("CurrentLevelIndex", 12);
    PlayerPrefs::SetString("IsSoundOn", "True");
    PlayerPrefs::SetString("Quenfold_Cohort", "");
    PlayerPrefs::SetString("odd key", "two\nlines and a \\ backslash");
    std::ostringstream out;
    PlayerPrefs::Dump(out);
    // Single spaces part key, type and value, so a space inside a key is written as \x20, while
    // one in the value can stay because the value comes last. A line break becomes \x0a to keep
    // one line per key, and a backslash is doubled so that it cannot be read as an escape. An
    // empty value leaves the space after its type.
    EXPECT_EQ(out.str(),
              "CurrentLevelIndex int 12\n"
              "IsSoundOn string True\n"
              "Quenfold_Cohort string \n"
              "odd\\x20key string two\\x0alines and a \\\\ backslash\n");
}

// Gives the variants readable endings such as IntsRoundTrip/File in place of the index; googletest
// accepts only letters, digits and underscores here.
std::string StoreName(const testing::TestParamInfo<bool>& store) {
    return store.param ? "File" : "Memory";
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsValues, testing::Values(false, true), StoreName);

}  // namespace
}  // namespace eq
