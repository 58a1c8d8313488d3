/*
 * Checks how a resource path becomes a file and then a loaded asset. Resources is used through
 * static calls, so its roots and loaded assets are shared state; a test therefore creates a
 * TempResources first, whose constructor makes its folder the only root, then writes files and
 * looks them up. Load turns a path without extension into a shared, constant asset or null, while
 * FindFile stops at the file. The reasons for a failure go to the log, so a LogCapture must exist
 * before the call whose messages it is to see.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Json.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"

namespace eq {
namespace {

// One number is enough to tell from a loaded asset which file, or which version of a file, it came
// from.
struct Tuning {
    int value = 0;
    template <class V>
    void Visit(V& v) {
        FIELD(value);
    }
};

// In JSON the reference is a resource path, and reading it also loads the target, so errors in the
// target surface while this record is read.
struct UsesTuning {
    AssetRef<Tuning> tuning;
    template <class V>
    void Visit(V& v) {
        FIELD(tuning);
    }
};

TEST(Resources, LoadsOnceAndKeepsTheAsset) {
    test::TempResources resources;
    resources.Write("Settings/Game.json", R"({"value": 1})");
    const Tuning* first = Resources::Load<Tuning>("Settings/Game");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 1);

    // The file changes after the first load, yet the same pointer with the old value comes back: a
    // loaded asset is not compared with its file again.
    resources.Write("Settings/Game.json", R"({"value": 2})");
    EXPECT_EQ(Resources::Load<Tuning>("Settings/Game"), first);
    EXPECT_EQ(first->value, 1);

    // The loaded asset is shared by whoever asks for the path, so code that wants to change values
    // works on a clone.
    Tuning copy = Resources::Clone(*first);
    copy.value = 5;
    EXPECT_EQ(first->value, 1);
    EXPECT_EQ(copy.value, 5);
}

TEST(Resources, FailuresReturnNothingAndLogEveryError) {
    test::TempResources resources;
    resources.Write("Broken.json", R"({"value": "x", "other": 1})");
    test::LogCapture log;
    EXPECT_EQ(Resources::Load<Tuning>("Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Tuning>("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(R"(Broken.json: /value: expected an integer, got "x")"));
    EXPECT_TRUE(log.Contains(R"(Broken.json: /other: unknown field "other")"));
    // The message names the folder that was searched, and the path gets its extension: "Missing"
    // is reported as Missing.json.
    EXPECT_TRUE(log.Contains("Missing.json: no such asset in " + resources.resources().string()));
}

TEST(Resources, LoadAllTakesTheFolderSortedByName) {
    test::TempResources resources;
    // Written out of order, so the sorted result cannot come from the order of creation. The text
    // file and the subfolder Old must both be left out.
    resources.Write("Cohorts/b.json", R"({"value": 2})");
    resources.Write("Cohorts/A.json", R"({"value": 1})");
    resources.Write("Cohorts/c.json", R"({"value": 3})");
    resources.Write("Cohorts/notes.txt", "not an asset");
    resources.Write("Cohorts/Old/d.json", R"({"value": 4})");

    const auto all = Resources::LoadAll<Tuning>("Cohorts");
    std::vector<std::string> names;
    for (const auto& [name, asset] : all) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "c"}));
    ASSERT_EQ(all.size(), 3u);
    // Loading a folder and loading a single path share one store, so both give the same pointer.
    EXPECT_EQ(all[1].second, Resources::Load<Tuning>("Cohorts/b"));
    EXPECT_TRUE(Resources::LoadAll<Tuning>("Nowhere").empty());
}

TEST(Resources, RefusesPathsThatLeaveTheRoot) {
    test::TempResources resources;
    // A real file with valid content, so a path that got out of the root would load and show up as
    // a non-null result.
    test::TempResources::WriteFile(resources.outside() / "Secret.json", R"({"value": 666})");
    resources.Write("Inside.json", R"({"value": 1})");
    // These two links pass a check of the path's text; where they lead shows only once they are
    // resolved.
    std::filesystem::create_symlink(resources.outside() / "Secret.json", resources.resources() / "Link.json");
    std::filesystem::create_directory_symlink(resources.outside(), resources.resources() / "Up");

    const struct {
        // A std::string and not a const char*, because one case holds a NUL. Its length of 16 is
        // given by hand: 6 for "Inside", 1 for the NUL and 9 for "../Secret". Without it the text
        // would end at the NUL and name the existing Inside.json.
        std::string path;
        const char* reason;
    } cases[] = {
        {(resources.outside() / "Secret").string(), "is absolute"},
        {"../Secret", "contains \"..\""},
        {"Settings/../../Secret", "contains \"..\""},
        {"Settings\\Inside", "contains a backslash"},
        {std::string("Inside\0../Secret", 16), "contains a NUL character"},
        {"", "the path is empty"},
        {"Link", "resolves outside"},
        {"Up/Secret", "resolves outside"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier path cannot satisfy this one.
        test::LogCapture log;
        EXPECT_EQ(Resources::Load<Tuning>(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains("refused resource path")) << c.path;
        EXPECT_TRUE(log.Contains(c.reason)) << c.path;
        EXPECT_FALSE(Resources::FindFile(c.path, {".json"}).has_value()) << c.path;
    }
    test::LogCapture log;
    EXPECT_TRUE(Resources::LoadAll<Tuning>("..").empty());
    EXPECT_TRUE(log.Contains("refused resource folder"));
}

// A root's links are resolved once, while the roots stay: a root reached through a link still
// finds its files and refuses links out of it, and a root folder made after a lookup is found.
TEST(Resources, RootsThroughLinksAndRootsMadeLateFindTheirFiles) {
    test::TempResources resources;
    resources.Write("Inside.json", R"({"value": 1})");
    test::TempResources::WriteFile(resources.outside() / "Secret.json", R"({"value": 666})");
    std::filesystem::create_symlink(resources.outside() / "Secret.json", resources.resources() / "Link.json");
    // The link lies outside the root folder and points back at it, so the root itself is reached
    // through a link while its files stay where they are.
    const std::filesystem::path viaLink = resources.outside() / "RootLink";
    std::filesystem::create_directory_symlink(resources.resources(), viaLink);

    Resources::SetRoot(viaLink);
    // The first pass meets a newly set root and the second one already in use; both must find the
    // file and refuse the link.
    for (int lookup = 0; lookup < 2; ++lookup) {
        ASSERT_NE(Resources::Load<Tuning>("Inside"), nullptr) << "lookup " << lookup;
        EXPECT_EQ(Resources::Load<Tuning>("Inside")->value, 1);
        test::LogCapture log;
        EXPECT_FALSE(Resources::FindFile("Link", {".json"}).has_value()) << "lookup " << lookup;
        EXPECT_TRUE(log.Contains("resolves outside")) << "lookup " << lookup;
    }

    // Nothing exists at this path yet. The failed lookup must not settle the matter, since the
    // folder comes into being with the write after it.
    const std::filesystem::path late = resources.outside() / "Late";
    Resources::SetRoot(late);
    EXPECT_FALSE(Resources::FindFile("Inside", {".json"}).has_value());
    test::TempResources::WriteFile(late / "Inside.json", R"({"value": 2})");
    const std::optional<std::filesystem::path> found = Resources::FindFile("Inside", {".json"});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), "Inside.json");
}

// A lookup takes a plain path part by part; one through a link inside the root is resolved whole, and
// found when the link's target is still inside the root.
TEST(Resources, LinksThatStayInsideTheRootAreFollowed) {
    test::TempResources resources;
    resources.Write("Settings/Inside.json", R"({"value": 1})");
    resources.Write("Other/Deep/Target.json", R"({"value": 2})");
    std::filesystem::create_symlink(resources.resources() / "Other/Deep/Target.json",
                                    resources.resources() / "Settings/Alias.json");
    std::filesystem::create_directory_symlink(resources.resources() / "Other", resources.resources() / "Shortcut");

    // A "." part is dropped, a linked folder may be the start of a longer path, and a file used as
    // a folder, as in Inside.json/Below, counts as missing.
    const struct {
        const char* path;
        int value;  // 0: missing
        const char* file;
    } cases[] = {
        {"Settings/Inside", 1, "Settings/Inside.json"},
        {"Settings/Alias", 2, "Other/Deep/Target.json"},
        {"Shortcut/Deep/Target", 2, "Other/Deep/Target.json"},
        {"Settings/./Inside", 1, "Settings/Inside.json"},
        {"Shortcut/Deep/Missing", 0, ""},
        {"Settings/Inside.json/Below", 0, ""},
        {"Nowhere/Inside", 0, ""},
    };
    for (const auto& c : cases) {
        const std::optional<std::filesystem::path> found = Resources::FindFile(c.path, {".json"});
        if (c.value == 0) {
            EXPECT_FALSE(found.has_value()) << c.path;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.path;
        // Compares the identity of the files and not their spelling, as a linked file has more
        // than one path.
        EXPECT_TRUE(std::filesystem::equivalent(*found, resources.resources() / c.file)) << c.path;
        // The returned path holds no "." or ".." parts, even where the request did.
        EXPECT_EQ(found->lexically_normal(), *found) << c.path;
        ASSERT_NE(Resources::Load<Tuning>(c.path), nullptr) << c.path;
        EXPECT_EQ(Resources::Load<Tuning>(c.path)->value, c.value) << c.path;
    }
}

TEST(Resources, RootsAreSearchedInOrder) {
    test::TempResources source;
    test::TempResources generated;  // its constructor made it the only root
    // SetRoot replaces the list and AddRoot appends to it, so source is searched before generated
    // and its "Both" wins with the value 1.
    Resources::SetRoot(source.resources());
    Resources::AddRoot(generated.resources());
    source.Write("Both.json", R"({"value": 1})");
    generated.Write("Both.json", R"({"value": 2})");
    generated.Write("Sounds/Coin.wav", "RIFF");
    generated.Write("Sounds/Jump.ogg", "OggS");

    EXPECT_EQ(Resources::Load<Tuning>("Both")->value, 1);
    // The extensions are candidates: there is no Coin.ogg in either root, so the .wav is found,
    // and it is found in the second root.
    EXPECT_EQ(Resources::FindFile("Sounds/Coin", {".ogg", ".wav"}),
              generated.resources() / "Sounds/Coin.wav");
    EXPECT_EQ(Resources::FindFile("Sounds/Jump", {".ogg", ".wav"}),
              generated.resources() / "Sounds/Jump.ogg");
    EXPECT_FALSE(Resources::FindFile("Sounds/Missing", {".wav"}).has_value());
    EXPECT_FALSE(Resources::FindFile("Sounds", {""}).has_value());  // a folder is not a file

    // A failed load is looked for again once another root is added.
    EXPECT_EQ(Resources::Load<Tuning>("Late"), nullptr);
    // Its constructor takes over the root list as well, so source has to be set again before going
    // on.
    test::TempResources late;
    Resources::SetRoot(source.resources());
    const Tuning* both = Resources::Load<Tuning>("Both");
    EXPECT_EQ(Resources::Load<Tuning>("Late"), nullptr);
    late.Write("Late.json", R"({"value": 3})");
    Resources::AddRoot(late.resources());
    EXPECT_EQ(Resources::Load<Tuning>("Late")->value, 3);
    // Adding a root gives failed paths a new chance but keeps what is loaded, so pointers taken
    // earlier still match.
    EXPECT_EQ(Resources::Load<Tuning>("Both"), both);
}

TEST(Resources, AssetReferencesLoadTheirTarget) {
    test::TempResources resources;
    resources.Write("Tunings/Fast.json", R"({"value": 9})");
    resources.Write("Tunings/Broken.json", R"({"value": "x"})");

    UsesTuning read;
    ASSERT_TRUE(ReadJsonText(R"({"tuning": "Tunings/Fast"})", read, "u.json").empty());
    EXPECT_EQ(read.tuning.Get(), Resources::Load<Tuning>("Tunings/Fast"));
    // A reference is written as its path again, not as the content of the target.
    EXPECT_EQ(WriteJson(read), nlohmann::json::parse(R"({"tuning": "Tunings/Fast"})"));

    UsesTuning empty;
    ASSERT_TRUE(ReadJsonText(R"({"tuning": null})", empty, "u.json").empty());
    EXPECT_EQ(empty.tuning.Get(), nullptr);

    test::LogCapture log;
    // Four different failures keep four different texts: no such file, a file that does not load,
    // a path that is refused and a value of the wrong type.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"tuning": "Tunings/Slow"})",
         R"(u.json: /tuning: expected an existing asset, got "Tunings/Slow")"},
        {R"({"tuning": "Tunings/Broken"})", R"(u.json: /tuning: the asset "Tunings/Broken" does not load)"},
        {R"({"tuning": "../x"})", R"(u.json: /tuning: refused resource path "../x": it contains "..")"},
        {R"({"tuning": 3})", R"(u.json: /tuning: expected a resource path, got 3)"},
    };
    for (const auto& c : cases) {
        UsesTuning bad;
        const std::vector<AssetError> errors = ReadJsonText(c.json, bad, "u.json");
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_TRUE(errors[0].ToString().starts_with(c.error)) << errors[0].ToString();
    }
}

// An asset type that refers to its own type, which is what makes a cycle between files possible.
struct Chain {
    AssetRef<Chain> next;
    template <class V>
    void Visit(V& v) {
        FIELD(next);
    }
};

TEST(Resources, AssetsThatReferToThemselvesAreReported) {
    test::TempResources resources;
    resources.Write("A.json", R"({"next": "B"})");
    resources.Write("B.json", R"({"next": "A"})");
    test::LogCapture log;
    // Loading A reads "next" and loads B, which asks for A while A is still being read. That inner
    // request is reported and gives null, so B fails on its reference, and A then fails on B.
    // Without the check the two would load each other without end.
    EXPECT_EQ(Resources::Load<Chain>("A"), nullptr);
    EXPECT_TRUE(log.Contains("A.json: the asset refers back to itself"));
    EXPECT_TRUE(log.Contains(R"(B.json: /next: the asset "A" does not load)"));
}

}  // namespace
}  // namespace eq
