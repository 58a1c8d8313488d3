/*
 * Plays levels by sending game events and compares what the analytics facade wrote with short
 * expected lines. The fixture points the facade at its own folder and builds the scene; StartUp
 * opens the main page, StartLevel taps, and Reports reads the file back. The cases cover one start
 * and at most one end for a level, silence when no level runs, and a file that cannot be written.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "design/CohortDesign.h"
#include "design/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Plumkit.h"
#include "flow/GameManager.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The game manager's object, the UI and the analytics component, with the shipped design data; the
// facade writes into a folder of the test's own.
class KelpAnalyticsTest : public FreshSaves {
protected:
    KelpAnalyticsTest() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Set before the scene is built, so whatever the components report goes to the test's
        // folder from the start.
        eq::Plumkit::SetAnalyticsFile(file);
        flow::Build(flow::GameRoot());
        flow::Build(flow::UiRoot());
        flow::Build(flow::Node("Analytics", {{{"type", "KelpAnalytics"}}}));
    }
    ~KelpAnalyticsTest() override {
        // The facade lets go of the file before its folder is removed.
        eq::Plumkit::SetAnalyticsFile({});
        eq::Log::SetEnabled(true);
        fs::remove_all(folder);
    }

    // Start-up opens the main page, which loads the level of the saved index; a tap starts it.
    void StartUp() { context.Frames(1); }
    void StartLevel() { Play().SendOnTap(); }
    // Frames of 0.01 seconds; the added half makes the cast round to the nearest, so 1.1 seconds
    // become 110 frames.
    void Seconds(float seconds) { context.Frames(static_cast<int>(seconds * 100 + 0.5f), 0.01f); }

    // Each line as "<event> <level> [won|lost <score>] #<game count>".
    Lines Reports() const {
        Lines reports;
        std::ifstream in(file);
        // A file that was never written cannot be opened and yields no lines, which is how a test
        // sees that nothing was reported.
        for (std::string text; std::getline(in, text);) {
            const nlohmann::json line = nlohmann::json::parse(text);
            std::string report = line["event"].get<std::string>() + " " + line["level"].get<std::string>();
            // Only the end of a level carries a result and a score.
            if (line.contains("levelComplete"))
                report += (line["levelComplete"].get<bool>() ? " won " : " lost ") +
                          std::to_string(line["score"].get<int>());
            reports.push_back(report + " #" + std::to_string(line["gameCount"].get<int>()));
        }
        return reports;
    }

    // The process id keeps test processes running side by side out of each other's folder. It must
    // stay declared above file, which is built from it.
    const fs::path folder = fs::temp_directory_path() / ("eq-analytics-" + std::to_string(::getpid()));
    const fs::path file = folder / "analytics.jsonl";
    eq::test::SceneContext context;
};

TEST_F(KelpAnalyticsTest, EveryStartedLevelReportsOneStartThenExactlyOneEnd) {
    struct Course {
        const char* name;
        int levelIndex;
        std::function<void()> play;
        Lines expected;
    };
    // Reports count levels from 1, so index 4 reads "5". The number after # is the game count,
    // which starts again for each course.
    const std::vector<Course> courses = {
        {"a win on the first level",
         0,
         [] { State().SendOnLevelWin(); },
         {"GameStarted 1 #1", "GameFinished 1 won 0 #1"}},
        {"a death on level index 4",
         4,
         [] { State().SendOnLevelDie(); },
         {"GameStarted 5 #1", "GameFinished 5 lost 0 #1"}},
        {"a debug restart in play is a loss",
         0,
         [] { State().SendOnDebugRestart(); },
         {"GameStarted 1 #1", "GameFinished 1 lost 0 #1"}},
        {"a debug restart during the win delay adds nothing",
         0,
         [] {
             // The win has already ended the level, so the restart that follows must not add a
             // loss.
             State().SendOnLevelWin();
             State().SendOnDebugRestart();
         },
         {"GameStarted 1 #1", "GameFinished 1 won 0 #1"}},
        {"the settings toggles and a cohort change report nothing",
         0,
         [] {
             Play().SendOnPageButtonPressed("Sound");
             Play().SendOnPageButtonPressed("Vibration");
             State().SendOnCohortChanged("B");
         },
         {"GameStarted 1 #1"}},
        {"the next level after a win",
         0,
         [this] {
             // The win moves the saved index on, so opening the main page loads level 2, and the
             // second start raises the game count to 2.
             State().SendOnLevelWin();
             UIManager::Open(&UIManager::mainPage);
             StartLevel();
             State().SendOnLevelDie();
         },
         {"GameStarted 1 #1", "GameFinished 1 won 0 #1", "GameStarted 2 #2", "GameFinished 2 lost 0 #2"}},
    };
    StartUp();
    for (const Course& course : courses) {
        SCOPED_TRACE(course.name);
        // All courses share one scene, so the file, the game count and the saved index are reset
        // for each. The index has to be set before the main page opens, because that is when its
        // level is loaded.
        fs::remove(file);
        eq::PlayerPrefs::DeleteKey(eq::Plumkit::GameCountPrefKey);
        Saved().SetCurrentLevelIndex(course.levelIndex);
        UIManager::Open(&UIManager::mainPage);
        StartLevel();
        course.play();
        EXPECT_EQ(Reports(), course.expected);
    }
}

TEST_F(KelpAnalyticsTest, ADebugRestartOnTheMainPageEndsNoLevel) {
    // The main page is open but no tap follows, so there is no started level to end.
    StartUp();
    State().SendOnDebugRestart();
    EXPECT_EQ(Reports(), Lines{});
}

TEST_F(KelpAnalyticsTest, AFullDiskIsLoggedOnceAndTheGameGoesOnToTheGameOverPage) {
    DesignData::Settings().showDebug = true;
    Lines errors;
    const eq::Log::Sink previous = eq::Log::SetSink([&errors](eq::LogLevel level, std::string_view line) {
        if (level == eq::LogLevel::Error) errors.emplace_back(line);
    });
    // On Linux this device can be opened, but writes to it fail as on a full disk.
    eq::Plumkit::SetAnalyticsFile("/dev/full");
    StartUp();
    StartLevel();
    State().SendOnLevelDie();
    // A tenth of a second past the page's delay, so the game-over page is due by then.
    Seconds(DesignData::LoadedCohort()->finish.gameoverPageDelay + 0.1f);
    // Put back before the first ASSERT, which can leave the test early while the sink still refers
    // to the local list.
    eq::Log::SetSink(previous);

    ASSERT_NE(UIManager::Instance()->currentPage.get(), nullptr);
    EXPECT_EQ(UIManager::Instance()->currentPage->gameObject()->name(), "GameOver");
    // An ASSERT, since the next check reads the first element.
    ASSERT_EQ(errors.size(), 1u) << "the start and the end both failed";
    EXPECT_NE(errors[0].find("/dev/full"), std::string::npos);
}

}  // namespace
