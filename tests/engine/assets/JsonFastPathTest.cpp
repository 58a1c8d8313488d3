/*
 * Holds ParsePlainJson to the JSON library's own parse. The quick parser may decline a text by
 * returning nothing, but a value it does return must match the library's down to the number types.
 * ParseJson is checked beside it, since it must still give a value or an error for what the quick
 * parser declines. The texts range from hand-picked ones through the shipped files to randomly
 * damaged copies of those, with SameTree as the comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonFastPath.h"

namespace eq {
namespace {

using Json = nlohmann::json;

// Equal values of equal types all the way down: the library compares 1, 1u and 1.0 as equal.
::testing::AssertionResult SameTree(const Json& a, const Json& b) {
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << a.dump() << " is a " << a.type_name() << ", " << b.dump() << " a " << b.type_name();
    if (a.is_object()) {
        // Keys are unique within an object, so with equal sizes it is enough to find each key of
        // `a` in `b`.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << "no " << it.key();
            // The inner failure is passed up unchanged, so the message names the value that
            // differs and not the whole document.
            if (auto same = SameTree(it.value(), b.at(it.key())); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto same = SameTree(a[i], b[i]); !same) return same;
        return ::testing::AssertionSuccess();
    }
    // Only scalars get this far. Floating-point numbers are compared without a tolerance, since
    // both parsers should arrive at the same double.
    if (a != b) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(JsonFastPath, BuildsTheLibrarysValueForPlainText) {
    // 18446744073709551615 is 2⁶⁴ − 1 and −9223372036854775808 is −2⁶³, the outermost integers
    // that fit in 64 bits. The next test has the numbers one step further out, which must be
    // declined.
    const char* texts[] = {
        "{}",
        "[]",
        " \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" : { } }\n",
        R"({"nested": {"list": [[], [{}], [[1, [2, [3]]]]], "empty": ""}})",
        R"(["plain", "q\"uote", "back\\slash", "sl\/ash", "\b\f\n\r\t", "mixed \t\"end\""])",
        // Integers keep the library's types: signed when negative, unsigned otherwise.
        "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 9223372036854775808]",
        "[0.0, -0.0, 1.5, -1.5e3, 2E-2, 1e+2, 1e2, 0.1, 123456.789e-3, 4.9406564584124654e-324]",
        "true",
        "false",
        "null",
        "\"alone\"",
        "42",
        R"({"t": true, "f": false, "n": null, "s": "x", "i": -1, "u": 1, "d": 0.5})",
    };
    for (const char* text : texts) {
        const std::optional<Json> plain = ParsePlainJson(text, kMaxJsonDepth);
        ASSERT_TRUE(plain.has_value()) << text;
        EXPECT_TRUE(SameTree(*plain, Json::parse(text))) << text;
    }
}

TEST(JsonFastPath, DeclinesAnythingElseAndParseJsonStillReadsOrReportsIt) {
    // A repeated key is refused by ParseJson although a bare Json::parse takes it, so the quick
    // parser has to decline it rather than settle on one of the values.
    const struct {
        // A std::string, so that the last case can carry a zero byte. Its length of 7 is given
        // because the text would otherwise end at that byte.
        std::string text;
        bool valid;  // what the library makes of it
    } cases[] = {
        // Valid text outside the plain kind: the library's parse gives the value.
        {"\"\\u0041\\u00e9\"", true},
        {"\"caf\xC3\xA9\"", true},
        {"\xEF\xBB\xBF{\"bom\": 1}", true},
        {"18446744073709551616", true},
        {"-9223372036854775809", true},
        {"1e-400", true},
        // Faulty text: ParseJson reports it as before.
        {"", false},
        {"   ", false},
        {"{\"a\": 1, \"a\": 2}", false},
        {"[1,]", false},
        {"{\"a\": 1,}", false},
        {"{\"a\" 1}", false},
        {"{1: 2}", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"1e", false},
        {"+1", false},
        {"-", false},
        {"tru", false},
        {"nul", false},
        {"[", false},
        {"\"open", false},
        {"\"bad \\x escape\"", false},
        {"\"raw\ttab\"", false},
        {"\"caf\xC3\"", false},
        {"1e999", false},
        {"[1] x", false},
        {"[1]]", false},
        {"// comment\n{}", false},
        {std::string("[1,\0 2]", 7), false},
    };
    for (const auto& c : cases) {
        // Valid or not, each text here must be declined. Only then does `valid` decide whether
        // ParseJson gives a value and no errors, or errors and no value.
        EXPECT_FALSE(ParsePlainJson(c.text, kMaxJsonDepth).has_value()) << c.text;
        std::vector<AssetError> errors;
        const std::optional<Json> parsed = ParseJson(c.text, "F.json", errors);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        EXPECT_EQ(errors.empty(), c.valid) << c.text;
        if (parsed) {
            EXPECT_TRUE(SameTree(*parsed, Json::parse(c.text))) << c.text;
        }
    }
}

TEST(JsonFastPath, NestsAsDeepAsTheLimitAndNoDeeper) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParsePlainJson(nested(3), 3).has_value());
    // Objects and lists count alike: object, list, object makes 3. The empty list two lines down
    // is the fourth level.
    EXPECT_TRUE(ParsePlainJson("{\"a\": [{\"b\": 1}]}", 3).has_value());
    EXPECT_FALSE(ParsePlainJson(nested(4), 3).has_value());
    EXPECT_FALSE(ParsePlainJson("{\"a\": [{\"b\": []}]}", 3).has_value());
    // Scalars do not count as a level.
    EXPECT_TRUE(ParsePlainJson("[[[1, \"s\", null]]]", 3).has_value());

    // ParseJson reports the same depth it did before.
    std::vector<AssetError> errors;
    EXPECT_TRUE(ParseJson(nested(static_cast<int>(kMaxJsonDepth)), "D.json", errors).has_value());
    // Both calls share `errors`, so the count of one checked next also shows that the text at the
    // limit added none.
    EXPECT_FALSE(ParseJson(nested(static_cast<int>(kMaxJsonDepth) + 1), "D.json", errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("nest deeper than 256"), std::string::npos) << errors[0].ToString();
}

// Every design file the game ships takes the quick way and reads as the library reads it.
TEST(JsonFastPath, ReadsEveryShippedFileAsTheLibraryDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(EQ_SOURCE_ASSETS "/Resources")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::optional<Json> plain = ParsePlainJson(text.str(), kMaxJsonDepth);
        // Being declined is a failure here, unlike in the mutation test below. Non-ASCII text in a
        // shipped file would fail this line even though ParseJson can read it.
        ASSERT_TRUE(plain.has_value()) << entry.path();
        EXPECT_TRUE(SameTree(*plain, Json::parse(text.str()))) << entry.path();
        ++files;
    }
    // Without a minimum, a folder holding no JSON files would pass with nothing compared.
    EXPECT_GT(files, 50);
}

// Shipped files with a few bytes replaced, added or taken out: whatever the quick way accepts, the
// library accepts too and reads as the same value.
TEST(JsonFastPath, MutatedFilesItAcceptsReadAsTheLibraryReadsThem) {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(EQ_SOURCE_ASSETS "/Resources")) {
        // Each round copies a whole text and parses it up to twice, so files over 8000 bytes are
        // left out.
        if (entry.path().extension() != ".json" || entry.file_size() > 8000) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    // With no texts the remainder below would divide by zero.
    ASSERT_FALSE(texts.empty());
    // The fixed seed gives the same draws in each run, but directory order is unspecified, so the
    // texts they pick can differ between machines.
    std::mt19937 random(42);
    // Mostly characters that mean something in JSON, so edits tend to hit structure, numbers and
    // escapes. The last two bytes together are é in UTF-8; inserted singly they make broken
    // sequences.
    const std::string alphabet = "{}[]\":,.-+eE0123456789 \t\n\\/abtfnru\x01\x7f\xc3\xa9";
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text = texts[random() % texts.size()];
        // One to three edits, drawn once per round. Erasing can empty a short text, and the second
        // condition then stops the loop before a remainder by zero.
        for (int edit = 0, edits = 1 + static_cast<int>(random() % 3); edit < edits && !text.empty();
             ++edit) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    // `at` is below the size, so the byte goes in front of an existing one and not
                    // after the last.
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                default:
                    text.erase(at, 1);
            }
        }
        const std::optional<Json> plain = ParsePlainJson(text, kMaxJsonDepth);
        // Declining is allowed for whatever text comes up; only an accepted one makes a claim to
        // check.
        if (!plain) continue;
        ++accepted;
        // The last argument turns exceptions off, so a text the library refuses comes back as a
        // discarded value and the assert can print it.
        const Json library = Json::parse(text, nullptr, false);
        ASSERT_FALSE(library.is_discarded()) << text;
        ASSERT_TRUE(SameTree(*plain, library)) << text;
    }
    EXPECT_GT(accepted, 500);  // the mutations keep many files valid, so the values are compared
}

}  // namespace
}  // namespace eq
