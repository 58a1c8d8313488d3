/*
 * Feeds the asset loader files that could block it, flood it or send it too deep, and checks where
 * and with what message it refuses them. A table of cases drives the main test: the folder and
 * cache are cleared, a function builds the file, and the first error is compared with the expected
 * one. Cases without a message sit exactly on a limit and must load. The other tests cover the
 * size cap, long chains of templates and lookup by extension.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "TestComponents.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace eq {
namespace {

// `levels` lists inside one another around a zero.
std::string NestedLists(int levels) {
    // NestedLists(2) is [[0]]. The text is built without recursion, so thousands of levels cost
    // the test itself no stack.
    return std::string(static_cast<std::size_t>(levels), '[') + "0" +
           std::string(static_cast<std::size_t>(levels), ']');
}

// A template whose objects nest `levels` deep, the innermost naming `leafTemplate` when given.
std::string NestedObjects(int levels, const std::string& leafTemplate = "") {
    std::string text;
    // Counting starts at 1 because the leaf is a level too: for 3 levels this opens two parents
    // around it.
    for (int i = 1; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += leafTemplate.empty() ? R"({"name": "Leaf"})" : R"({"template": ")" + leafTemplate + R"("})";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text;
}

// The JSON pointer of the object `levels` deep in NestedObjects.
std::string ObjectPointer(int levels) {
    // The outermost object is level 1 and has the empty pointer, so level 3 is
    // /children/0/children/0.
    std::string pointer;
    for (int i = 1; i < levels; ++i) pointer += "/children/0";
    return pointer;
}

// One step per level, so this names the item inside the innermost of `levels` lists:
// ListPointer(2) is /0/0. With the depth limit as argument it names the first list that is one too
// many.
std::string ListPointer(int levels) {
    std::string pointer;
    for (int i = 0; i < levels; ++i) pointer += "/0";
    return pointer;
}

struct HostileFile {
    const char* name;
    // Puts the file (and what it needs) at "Hostile/Asset.json"; false when this machine cannot make it.
    std::function<bool(const test::TempResources&)> make;
    std::string path;     // the JSON pointer of the first error, "" for the whole file
    std::string message;  // a part of the first error's message; empty: the file loads
    bool asJson = false;  // read as a plain JSON document rather than checked as a template
};

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterTestComponents(); }
    test::TempResources resources;
};

TEST_F(HostileFiles, AreRefusedWithTheRuleThatRefusedThem) {
    const std::filesystem::path asset = resources.resources() / "Hostile" / "Asset.json";
    const auto write = [](std::string text) {
        // The maker keeps its own copy of the text, because it runs only after the whole table has
        // been built.
        return [text](const test::TempResources& r) {
            r.Write("Hostile/Asset.json", text);
            return true;
        };
    };
    const std::string tooDeepJson =
        "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels here";
    // The expected messages below write this limit out as 64, so they have to change along with
    // the constant.
    const int maxObjects = Template::kMaxDepth;
    // Each object level but the leaf costs two JSON levels, the object and its children list. With
    // 256 JSON levels allowed, object 128 and its list use up the last two and object 129 is
    // refused, hence ObjectPointer(kMaxJsonDepth / 2 + 1). The text limit strikes there before the
    // object limit is reported.
    const std::vector<HostileFile> cases = {
        {"a FIFO, which would block the read for ever",
         [&](const test::TempResources&) {
             // mkfifo does not create parent folders, and the loop has just removed this one.
             std::filesystem::create_directories(asset.parent_path());
             return ::mkfifo(asset.c_str(), 0600) == 0;
         },
         "", "is a FIFO, not a regular file"},
        {"a device that never ends",
         [&](const test::TempResources&) {
             std::filesystem::create_directories(asset.parent_path());
             // Making a device node usually takes special rights. Without them mknod fails and the
             // case is skipped.
             return ::mknod(asset.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;  // as /dev/zero
         },
         "", "is a character device, not a regular file"},
        {"a folder", [&](const test::TempResources&) { return std::filesystem::create_directories(asset); },
         "", "is a folder, not a regular file"},
        {"a file past the size cap (sparse, so it costs no disk)",
         [&](const test::TempResources& r) {
             r.Write("Hostile/Asset.json", "{}");
             // One byte over the cap is reported as 65 MB: the message rounds up, so it does not
             // claim that 64 MB is larger than 64 MB.
             std::filesystem::resize_file(asset, kMaxAssetFileBytes + 1);
             return true;
         },
         "", "is 65 MB, larger than the 64 MB an asset may be"},
        {"lists nested 10,000 deep", write(NestedLists(10000)), ListPointer(kMaxJsonDepth), tooDeepJson,
         true},
        {"lists nested to the limit", write(NestedLists(kMaxJsonDepth)), "", "", true},
        {"objects nested 30,000 deep", write(NestedObjects(30000)), ObjectPointer(kMaxJsonDepth / 2 + 1),
         tooDeepJson},
        {"objects nested to the limit", write(NestedObjects(maxObjects)), "", ""},
        {"objects nested one past the limit", write(NestedObjects(maxObjects + 1)),
         ObjectPointer(maxObjects + 1), "objects nest deeper than 64 here"},
        {"objects that go too deep through a nested template",
         [&](const test::TempResources& r) {
             // Neither file passes 64 levels alone, but 40 more beneath the innermost of 30 do.
             // The error points at the template key in the outer file.
             r.Write("Hostile/Deep.json", NestedObjects(40));
             r.Write("Hostile/Asset.json", NestedObjects(30, "Hostile/Deep"));
             return true;
         },
         ObjectPointer(30) + "/template",
         R"(with the template "Hostile/Deep", 40 objects deep, objects nest deeper than 64 here)"},
        {"a chain of templates each naming the next",
         [&](const test::TempResources& r) {
             // Each file is shallow and the last one is an empty object, so the length of the
             // chain is what gets it refused.
             for (int i = 0; i < 100; ++i)
                 r.Write("Hostile/Chain" + std::to_string(i) + ".json",
                         R"({"template": "Hostile/Chain)" + std::to_string(i + 1) + R"("})");
             r.Write("Hostile/Chain100.json", "{}");
             r.Write("Hostile/Asset.json", R"({"template": "Hostile/Chain0"})");
             return true;
         },
         "/template", R"(the template "Hostile/Chain0" does not load)"},
    };
    for (const HostileFile& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        std::error_code ignored;
        // The cases share one asset path, so the last case's files and whatever was cached under
        // their names must go before the next is built.
        std::filesystem::remove_all(resources.resources() / "Hostile", ignored);
        Resources::ClearCache();
        if (!hostile.make(resources)) {
            std::cout << "skipped, this machine cannot make " << hostile.name << '\n';
            continue;
        }
        test::LogCapture log;
        std::vector<AssetError> errors;
        if (hostile.asJson)
            Resources::ReadJsonFile("Hostile/Asset", errors);
        else
            ValidateTemplate("Hostile/Asset", errors);
        if (hostile.message.empty()) {
            EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
            continue;
        }
        // An assert and not an expectation, because front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().file, "Hostile/Asset.json");
        EXPECT_EQ(errors.front().path, hostile.path);
        EXPECT_NE(errors.front().message.find(hostile.message), std::string::npos) << errors.front().message;
    }
}

TEST_F(HostileFiles, TheSizeCapAdmitsAFileOfExactlyItsSize) {
    const std::filesystem::path file = resources.resources() / "Sized.json";
    std::string refusal;
    resources.Write("Sized.json", std::string(16, ' '));
    // The third argument sets the cap to 16 bytes, which lets tiny files test both sides of the
    // boundary.
    EXPECT_EQ(ReadAssetFile(file, refusal, 16), std::string(16, ' '));
    resources.Write("Sized.json", std::string(17, ' '));
    EXPECT_EQ(ReadAssetFile(file, refusal, 16), std::nullopt);
    EXPECT_EQ(refusal, "is 17 bytes, larger than the 16 bytes an asset may be");
}

TEST_F(HostileFiles, ChainsOfAssetsStopAtTheNestingLimitAndSayWhere) {
    for (int i = 0; i < 100; ++i)
        resources.Write("Chain/" + std::to_string(i) + ".json",
                        R"({"template": "Chain/)" + std::to_string(i + 1) + R"("})");
    test::LogCapture log;
    EXPECT_EQ(Resources::Load<Template>("Chain/0"), nullptr);
    // Numbering starts at 0, so the file with this number is the first one past the limit. The
    // chain ends in a name that was not written, so this message also shows that the limit was met
    // before that end.
    const std::string last = std::to_string(Resources::kMaxNestedLoads);
    EXPECT_TRUE(log.Contains("Chain/" + last + ".json: assets nest more than " + last + " deep"));
}

TEST_F(HostileFiles, SoundsImagesAndFontsThatAreNotFilesAreNotHandedOut) {
    std::filesystem::create_directories(resources.resources() / "Sounds");
    // Nobody writes to this FIFO, so an ordinary open for reading would hang the test instead of
    // failing it.
    ASSERT_EQ(::mkfifo((resources.resources() / "Sounds" / "Coin.wav").c_str(), 0600), 0);
    test::LogCapture log;
    EXPECT_EQ(Resources::FindFile("Sounds/Coin", {".wav", ".ogg"}), std::nullopt);
    EXPECT_TRUE(log.Contains("Coin.wav: it is a FIFO, not a regular file"));
}

}  // namespace
}  // namespace eq
