/*
 * Drives the Plumkit calls that start and finish a game and reads back the analytics file they
 * append to, one JSON object on each line. The fixture gives each test an empty folder and an
 * empty PlayerPrefs, and gathers logged errors through a sink of its own. On that base the tests
 * check the content of the lines, how failed writes are reported, and that writing a level's lines
 * allocates nothing once warmed up.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Plumkit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/CountingAllocator.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

// A folder of its own, the in-memory store emptied, and the log's errors written down.
class PlumkitTest : public testing::Test {
protected:
    // The folder is named after the process id, so it is wiped first in case an earlier process
    // with the same id left one. The store is emptied because the game count is saved there and
    // the tests expect it to start from zero.
    PlumkitTest() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        PlayerPrefs::DeleteAll();
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The sink's lambda holds this, so the old sink must be back before the members are destroyed.
    // The analytics path is cleared before its folder is deleted.
    ~PlumkitTest() override {
        Log::SetSink(previousSink);
        Plumkit::SetAnalyticsFile({});
        PlayerPrefs::DeleteAll();
        fs::remove_all(folder);
    }

    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // ISO 8601 in UTC to the millisecond, as "2024-05-01T09:30:00.125Z".
    static bool IsUtcTime(const std::string& text) {
        // Each d stands for a digit and any other character must match itself. The size check
        // comes first so that text[i] stays in range below.
        const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
        if (text.size() != shape.size()) return false;
        for (std::size_t i = 0; i < shape.size(); ++i)
            if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
                return false;
        return true;
    }

    const fs::path folder = fs::temp_directory_path() / ("eq-plumkit-" + std::to_string(::getpid()));
    const fs::path file = folder / "analytics.jsonl";
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

TEST_F(PlumkitTest, EachCallIsOneJsonLineWithItsFieldsTheGameCountAndTheUtcTimeWhateverTheNamesHold) {
    using nlohmann::json;
    struct Case {
        std::function<void()> call;
        json expected;  // all but the time
    };
    // The order matters: a start raises the game count and a finish reports the current one, so
    // the four lines carry 1, 1, 2 and 2.
    const std::vector<Case> cases = {
        {[] { Plumkit::OnGameStarted("1"); }, {{"event", "GameStarted"}, {"level", "1"}, {"gameCount", 1}}},
        {[] { Plumkit::OnGameFinished(true, 120, "1"); },
         {{"event", "GameFinished"},
          {"level", "1"},
          {"levelComplete", true},
          {"score", 120},
          {"gameCount", 1}}},
        {[] { Plumkit::OnGameStarted("2\"\\\n\t\x01"); },
         {{"event", "GameStarted"}, {"level", "2\"\\\n\t\x01"}, {"gameCount", 2}}},
        {[] {
             Plumkit::OnGameFinished(false, 7.5f, "\xff", {{"Death\"Layer\n", "Layers/{\"Gap\"}"}});
         },
         {{"event", "GameFinished"},
          {"level", "\xef\xbf\xbd"},  // not UTF-8, so the replacement character
          {"levelComplete", false},
          {"score", 7.5},
          {"gameCount", 2},
          {"properties", {{"Death\"Layer\n", "Layers/{\"Gap\"}"}}}}},
    };
    Plumkit::SetAnalyticsFile(file);
    for (const Case& c : cases) c.call();

    const std::vector<std::string> lines = Lines(file);
    // A line break in a level name has to be escaped, or one call would yield two lines and break
    // this count.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // With exceptions turned off, a malformed line gives a discarded value, which fails the
        // is_object check under this line's trace instead of throwing.
        json line = json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(line.is_object());
        ASSERT_TRUE(line.contains("time"));
        EXPECT_TRUE(IsUtcTime(line["time"].get<std::string>()));
        // The time differs on every run. With it removed, the equality also catches fields that
        // should not be there.
        line.erase("time");
        EXPECT_EQ(line, cases[i].expected);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(Plumkit::GameCountPrefKey), 2) << "the count is the SDK's saved game count";
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlumkitTest, AWriteThatFailsIsLoggedOnceAndTheCallsGoOnUntilAWriteSucceedsAgain) {
    std::ofstream(folder / "plain-file") << "not a folder";
    // The first path can be opened and fails only when bytes are written out, while the other two
    // cannot be opened at all, so both kinds of failure are covered.
    const std::vector<fs::path> failing = {
        "/dev/full",                                // a full disk
        folder / "plain-file" / "analytics.jsonl",  // a data folder that cannot hold files
        folder / "gone" / "analytics.jsonl",        // a data folder taken away
    };
    for (const fs::path& destination : failing) {
        SCOPED_TRACE(destination);
        errors.clear();
        // Naming a new file makes the next failure count as new, which is why each destination
        // logs one error although the one before it was failing too.
        Plumkit::SetAnalyticsFile(destination);
        Plumkit::OnGameStarted("1");
        Plumkit::OnGameFinished(false, 3, "1");
        Plumkit::OnGameStarted("2");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(destination.string()), std::string::npos) << errors[0];
    }

    // The folder comes back: lines are written again, and the next failure is news once more.
    errors.clear();
    // The destination is still the last one in the table, so bringing back its folder is enough
    // for the next call to write.
    fs::create_directories(folder / "gone");
    Plumkit::OnGameFinished(true, 9, "2");
    EXPECT_EQ(Lines(folder / "gone" / "analytics.jsonl").size(), 1u);
    // Later calls must notice that the folder has gone, which a file held open from the last write
    // would hide. The two starts that follow share one error.
    fs::remove_all(folder / "gone");
    Plumkit::OnGameStarted("3");
    Plumkit::OnGameStarted("3");
    EXPECT_EQ(errors.size(), 1u);
}

// A level's two lines are written into room kept from the lines before, so a level's start and end in
// play allocate nothing; the score's digits and the escapes included.
TEST_F(PlumkitTest, ALevelsLinesAllocateNothingOnceALineHasBeenWritten) {
    // The first pair of lines is left out of the count, as it makes the room that is kept. The
    // counted level name takes six characters once escaped, against one before, so the lines get
    // longer and the room needs some to spare.
    Plumkit::SetAnalyticsFile(file);
    Plumkit::OnGameStarted("1");
    Plumkit::OnGameFinished(true, 120, "1");
    test::AllocationCounter::count = 0;
    test::AllocationCounter::counting = true;
    Plumkit::OnGameStarted("12\"\t");
    Plumkit::OnGameFinished(false, 7.25f, "12\"\t");
    // Counting stops before the file is read back, since Lines and the JSON parser allocate.
    test::AllocationCounter::counting = false;
    EXPECT_EQ(test::AllocationCounter::count.load(), 0);
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    const nlohmann::json finished = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(finished["level"], "12\"\t");
    EXPECT_EQ(finished["score"], 7.25);
    EXPECT_EQ(finished["levelComplete"], false);
}

}  // namespace
}  // namespace eq
