/*
 * Checks that structs which list their members with FIELD can be written to JSON and read back,
 * and that bad input gives exact messages. WriteJson and the readers walk a type through its Visit
 * template, so the structs here are test data whose FIELD order also shapes the order of errors
 * and the names they list. Reading overlays an object that already exists, which is why the
 * defaults below matter to the tests. Errors come back as a list that is empty on success, and
 * ToString joins the caller's file name, the JSON pointer and the message.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/assets/Color.h"
#include "engine/assets/Json.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Transform.h"

namespace eq {
namespace {

enum class Shape { Box, Sphere, Capsule };
// These strings are the JSON spelling of the values, and their order here is the order in which
// the error for a wrong shape lists them.
EQ_ENUM_NAMES(Shape, {Shape::Box, "Box"}, {Shape::Sphere, "Sphere"}, {Shape::Capsule, "Capsule"})

struct Inner {
    // A default other than zero makes a partly given object visible: {"count": 4} must give {4,
    // "none"}, with the label left from construction.
    int count = 1;
    std::string label = "none";
    template <class V>
    void Visit(V& v) {
        FIELD(count);
        FIELD(label);
    }
    bool operator==(const Inner&) const = default;
};

// A new member needs a FIELD line in Visit and a line in ExpectEqual as well; without the latter
// the round trip would not notice a lost value.
struct Everything {
    bool flag = false;
    int count = 7;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0.5f;
    double precise = 0;
    std::string text = "default";
    Shape shape = Shape::Box;
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    glm::vec4 color{1};
    glm::quat rotation{1, 0, 0, 0};
    // Starts filled, so reading an empty list has to replace the contents, not add to them.
    std::vector<int> numbers{1, 2};
    std::array<float, 3> triple{};
    Inner inner;
    std::vector<Inner> inners;
    std::optional<int> maybe;
    // Starts filled, so the round trip of nullopt passes only if the writer puts down something
    // that clears it; a field left out would keep Inner{}.
    std::optional<Inner> maybeInner = Inner{};
    std::map<std::string, std::string> table;
    std::vector<bool> bits;

    template <class V>
    void Visit(V& v) {
        FIELD(flag);
        FIELD(count);
        FIELD(big);
        FIELD(small);
        FIELD(ratio);
        FIELD(precise);
        FIELD(text);
        FIELD(shape);
        FIELD(v2);
        FIELD(v3);
        FIELD(color);
        FIELD(rotation);
        FIELD(numbers);
        FIELD(triple);
        FIELD(inner);
        FIELD(inners);
        FIELD(maybe);
        FIELD(maybeInner);
        FIELD(table);
        FIELD(bits);
    }
};

// A quaternion and its negation are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this limit lets
// through a difference of about 0.16 degrees.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

void ExpectEqual(const Everything& a, const Everything& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.small, b.small);
    // Compared exactly, here and for precise: the written digits must be enough to restore the
    // same binary value.
    EXPECT_EQ(a.ratio, b.ratio);
    EXPECT_EQ(a.precise, b.precise);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.v2, b.v2);
    EXPECT_EQ(a.v3, b.v3);
    EXPECT_EQ(a.color, b.color);
    EXPECT_TRUE(SameRotation(a.rotation, b.rotation));
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.triple, b.triple);
    EXPECT_EQ(a.inner, b.inner);
    EXPECT_EQ(a.inners, b.inners);
    EXPECT_EQ(a.maybe, b.maybe);
    EXPECT_EQ(a.maybeInner, b.maybeInner);
    EXPECT_EQ(a.table, b.table);
    EXPECT_EQ(a.bits, b.bits);
}

TEST(Json, WrittenValuesReadBackEqual) {
    Everything original;
    original.flag = true;
    original.count = -42;
    // Needs more than 32 bits, so a trip through int would change it. The 255 below is likewise
    // the largest value its type holds.
    original.big = 9'000'000'000'123LL;
    original.small = 255;
    original.ratio = 0.1f;
    original.precise = 1.0 / 3.0;
    original.text = "quote \" slash / tilde ~";
    original.shape = Shape::Capsule;
    original.v2 = {1.5f, -2};
    original.v3 = {0.1f, 0.2f, 0.3f};
    original.color = {0.25f, 0.5f, 0.75f, 0.125f};
    original.rotation = EulerToQuat({10, 200, 30});
    original.numbers = {};
    original.triple = {1, 2, 3};
    original.inner = {5, "five"};
    original.inners = {{1, "a"}, {2, "b"}};
    original.maybe = 3;
    original.maybeInner = std::nullopt;
    original.table = {{"hello", "bonjour"}, {"a/b", "c"}};
    original.bits = {true, false, true};

    const nlohmann::json written = WriteJson(original);
    Everything copy;
    EXPECT_TRUE(ReadJson(written, copy, "x.json").empty());
    ExpectEqual(copy, original);
    EXPECT_EQ(written["ratio"].dump(), "0.1");  // the shortest form, not 0.10000000149011612
}

TEST(Json, MissingFieldsKeepTheirDefaults) {
    Everything read;
    read.maybe = 9;  // set before reading: an absent optional is left alone too
    ASSERT_TRUE(
        ReadJsonText(R"({"count": 3, "inner": {"label": "set"}, "inners": [{"count": 4}]})", read, "x.json")
            .empty());
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.text, "default");
    EXPECT_EQ(read.ratio, 0.5f);
    // Nested objects are read in place: label is replaced while count keeps its 1. An element of a
    // list starts as a fresh Inner instead, so the 4 below comes with "none".
    EXPECT_EQ(read.inner, (Inner{1, "set"}));
    EXPECT_EQ(read.inners, (std::vector<Inner>{{4, "none"}}));
    EXPECT_EQ(read.maybe, 9);
    EXPECT_EQ(read.numbers, (std::vector<int>{1, 2}));
}

TEST(Json, ReadsTheAcceptedSpellings) {
    Everything read;
    ASSERT_TRUE(ReadJsonText(R"({"count": 3.0, "maybe": null, "rotation": [0, 90, 0], "color": [1, 0, 0]})",
                             read, "x.json")
                    .empty());
    // A number with a fraction part is taken for an integer when its value is whole; 3.5 is
    // refused in the error cases further down.
    EXPECT_EQ(read.count, 3);
    EXPECT_FALSE(read.maybe.has_value());
    // A positive yaw turns +z toward +x.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(read.rotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 1e-6f)));
    EXPECT_EQ(read.color, glm::vec4(1, 0, 0, 1));
}

TEST(Json, ColoursReadFromListsAndHexText) {
    // Two hex digits give one channel divided by 255, so 80 is 128 / 255. In the short forms each
    // digit is doubled: f80 stands for FF, 88, 00, and 0x88 is 136; the 4 becomes 0x44, which is
    // 68. Without a fourth part alpha is 1.
    const struct {
        const char* json;
        glm::vec4 expected;
    } cases[] = {
        {R"([0.5, 0.25, 1])", {0.5f, 0.25f, 1, 1}}, {R"([0.5, 0.25, 1, 0])", {0.5f, 0.25f, 1, 0}},
        {R"("#FF8000")", {1, 128 / 255.0f, 0, 1}},  {R"("#ff800040")", {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {R"("#f80")", {1, 136 / 255.0f, 0, 1}},     {R"("#f804")", {1, 136 / 255.0f, 0, 68 / 255.0f}},
    };
    for (const auto& c : cases) {
        // Starts with alpha 0, so the 1 expected for three-part colours must come from the reader
        // and not from the default.
        glm::vec4 color{0};
        EXPECT_TRUE(ReadJsonText(c.json, color, "x.json").empty()) << c.json;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(color, c.expected, 1e-6f))) << c.json;
    }
    // Digit counts of 0, 2, 5 and 7 fit none of the forms with 3, 4, 6 or 8; the last two fail on
    // a letter beyond F and on the missing #.
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#GG0000", "FF0000"})
        EXPECT_FALSE(ParseHexColor(bad).has_value()) << bad;
}

// The order of the fields is part of the expected texts: it is the order of the names after
// "expected one of".
struct Speed {
    int startLevel = 0;
    float levelSpeed = 0;
    Shape shape = Shape::Box;
    std::vector<float> steps;
    std::array<int, 2> pair{};
    Inner inner;
    template <class V>
    void Visit(V& v) {
        FIELD(startLevel);
        FIELD(levelSpeed);
        FIELD(shape);
        FIELD(steps);
        FIELD(pair);
        FIELD(inner);
    }
};

TEST(Json, ErrorsNameTheFilePathAndWhatWasExpected) {
    // Within one object the known fields are reported in Visit order and unknown keys after them:
    // in the last case "extra" stands before "inner" in the text but comes last in the list. Keys
    // in a pointer are escaped, ~ as ~0 and / as ~1, so "a~b/c" becomes a~0b~1c. An error at the
    // root has an empty pointer, which leaves just the file name. 1e10 is whole, so it fails on
    // the range of int and not on its form.
    const struct {
        const char* json;
        std::vector<std::string> errors;
    } cases[] = {
        {R"({"levelSpeed": "fast"})", {R"(S.json: /levelSpeed: expected a number, got "fast")"}},
        {R"({"startLevel": 3.5})", {"S.json: /startLevel: expected an integer, got 3.5"}},
        {R"({"startLevel": 1e10})",
         {"S.json: /startLevel: expected an integer from -2147483648 to 2147483647, got 10000000000.0"}},
        {R"({"startLevel": true})", {"S.json: /startLevel: expected an integer, got true"}},
        {R"({"shape": "Cone"})",
         {R"(S.json: /shape: expected one of "Box", "Sphere", "Capsule", got "Cone")"}},
        {R"({"shape": 1})", {R"(S.json: /shape: expected one of "Box", "Sphere", "Capsule", got 1)"}},
        {R"({"speed": 1})",
         {R"(S.json: /speed: unknown field "speed", expected one of startLevel, levelSpeed, shape, steps, pair, inner)"}},
        {R"({"steps": [1, "x", 3]})", {R"(S.json: /steps/1: expected a number, got "x")"}},
        {R"({"steps": {}})", {"S.json: /steps: expected a list, got an object"}},
        {R"({"pair": [1, 2, 3]})", {"S.json: /pair: expected a list of 2, got a list"}},
        {R"({"inner": {"count": null, "a~b/c": 0}})",
         {"S.json: /inner/count: expected an integer, got null",
          R"(S.json: /inner/a~0b~1c: unknown field "a~b/c", expected one of count, label)"}},
        {R"([1])", {"S.json: expected an object, got a list"}},
        // Reading goes on after an error, so one pass reports everything.
        {R"({"startLevel": "one", "levelSpeed": 2, "shape": "Cone", "extra": 0, "inner": {"label": 5}})",
         {R"(S.json: /startLevel: expected an integer, got "one")",
          R"(S.json: /shape: expected one of "Box", "Sphere", "Capsule", got "Cone")",
          R"(S.json: /inner/label: expected a string, got 5)",
          R"(S.json: /extra: unknown field "extra", expected one of startLevel, levelSpeed, shape, steps, pair, inner)"}},
    };
    for (const auto& c : cases) {
        Speed speed;
        std::vector<std::string> messages;
        for (const AssetError& error : ReadJsonText(c.json, speed, "S.json"))
            messages.push_back(error.ToString());
        // Whole lists are compared, so an extra message or a changed order fails just as a missing
        // message does.
        EXPECT_EQ(messages, c.errors) << c.json;
    }
}

TEST(Json, MalformedTextNamesLineAndColumn) {
    Speed speed;
    // On the second line the key takes columns 3 to 14, the colon 15 and the space 16, so the
    // stray comma is at 17. The path is empty because text that does not parse has no value to
    // point at.
    const std::vector<AssetError> errors = ReadJsonText("{\n  \"startLevel\": ,\n}", speed, "S.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "");
    EXPECT_TRUE(errors[0].ToString().starts_with("S.json: malformed JSON: parse error at line 2, column 17"))
        << errors[0].ToString();
}

// The parser would keep the last of two equal keys; a designer who wrote both meant one of them.
TEST(Json, AKeyGivenTwiceInOneObjectIsAnErrorAtItsPointer) {
    // Duplicates are reported as they turn up in the text. In the second case the repeated "k/~"
    // lies inside the value of "y", which ends before the second "x", so the deeper error comes
    // first.
    const struct {
        const char* json;
        std::vector<std::string> errors;
    } cases[] = {
        {R"({"levelSpeed": 1, "levelSpeed": 2})",
         {"S.json: /levelSpeed: the key \"levelSpeed\" is given twice; give it once"}},
        {R"({"a": [{"x": 1}, {"x": 2, "y": [0, {"k/~": 1, "k/~": 2}], "x": 3}]})",
         {"S.json: /a/1/y/1/k~1~0: the key \"k/~\" is given twice; give it once",
          "S.json: /a/1/x: the key \"x\" is given twice; give it once"}},
        // The same key in sibling objects is no duplicate.
        {R"({"a": {"x": 1}, "b": {"x": 1}, "c": [{"x": 1}, {"x": 2}]})", {}},
    };
    for (const auto& c : cases) {
        std::vector<AssetError> errors;
        // A duplicate makes the whole parse return nothing, though the text is otherwise well
        // formed; a value comes back exactly when no error was added.
        const bool parsed = ParseJson(c.json, "S.json", errors).has_value();
        std::vector<std::string> messages;
        for (const AssetError& error : errors) messages.push_back(error.ToString());
        EXPECT_EQ(messages, c.errors) << c.json;
        EXPECT_EQ(parsed, c.errors.empty()) << c.json;
    }
}

TEST(Json, GoodFieldsAreStillReadBesideBadOnes) {
    Speed speed;
    EXPECT_EQ(ReadJsonText(R"({"startLevel": "one", "levelSpeed": 2})", speed, "S.json").size(), 1u);
    EXPECT_EQ(speed.levelSpeed, 2);
    // The refused field keeps the value it had before the read.
    EXPECT_EQ(speed.startLevel, 0);
}

}  // namespace
}  // namespace eq
