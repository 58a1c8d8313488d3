#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/assets/Resources.h"
#include "level/Level.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "level/LiveReload.h"
#include "scenario/GameRun.h"

namespace {

constexpr const char* kLevelDesign = "Settings/LevelSettings/Main";

// The real game with a root in front of the shipped assets, where a test saves its edits as a
// designer would save them over the shipped files.
class LiveReloadPlay : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(edits / "Settings" / "LevelSettings");
        eq::Resources::SetRoot(edits);
        eq::Resources::AddRoot(EQ_SOURCE_ASSETS "/Resources");
        game = std::make_unique<GameRun>();
        ASSERT_NE(game->root(), nullptr);
        game->Frames(2);
    }
    void TearDown() override {
        game.reset();
        LiveReload::ResetForTests();
        eq::Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources");
        eq::Resources::AddRoot(EQ_GENERATED_RESOURCES);
        std::filesystem::remove_all(edits);
    }

    // The shipped level design with the speed of its first range (levels 1 to 3) set to `speed`.
    void SaveFirstSpeed(const nlohmann::json& speed) {
        std::ifstream in(EQ_SOURCE_ASSETS "/Resources/" + std::string(kLevelDesign) + ".json");
        nlohmann::json design = nlohmann::json::parse(in);
        design["levelDesign"]["speedSettings"][0]["levelSpeed"] = speed;
        std::ofstream(edits / (std::string(kLevelDesign) + ".json")) << design.dump(2);
    }

    float LevelSpeed() const {
        return LevelManager::Instance()->level()->loadedLevelInfo->speedSettings->levelSpeed;
    }
    int LevelIndex() const { return LevelManager::Instance()->level()->loadedLevelInfo->levelIndex; }

    // The next level is built, as the way on from the win page builds it.
    void WinAndGoOn() {
        SavedData::Instance()->SetCurrentLevelIndex(LevelIndex() + 1);
        LevelManager::Instance()->LoadLevel(false);
        game->Frames(1);
    }

    const std::filesystem::path edits =
        std::filesystem::temp_directory_path() / ("eq-live-reload-" + std::to_string(::getpid()));
    std::unique_ptr<GameRun> game;
};

TEST_F(LiveReloadPlay, AValidEditIsUsedByTheNextLevel) {
    ASSERT_FLOAT_EQ(LevelSpeed(), 7.5f);
    SaveFirstSpeed(6.25);
    const auto result = LiveReload::Reload(kLevelDesign);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->reloaded) << eq::JoinErrors(result->errors);
    EXPECT_FLOAT_EQ(LevelSpeed(), 7.5f) << "the level in play keeps what it was built with";

    WinAndGoOn();
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_FLOAT_EQ(LevelSpeed(), 6.25f);
    EXPECT_TRUE(LiveReload::Errors().empty());
}

TEST_F(LiveReloadPlay, AnInvalidEditIsRefusedWithItsFileAndPathAndTheOldValuesStay) {
    const struct {
        nlohmann::json speed;
        const char* error;  // what the error says, in part
    } cases[] = {
        {"fast", "Settings/LevelSettings/Main.json: /levelDesign/speedSettings/0/levelSpeed: expected"},
        // Reads, but no track runs at it: the check across files refuses it too.
        {0, "Settings/LevelSettings/Main.json"},
    };
    for (const auto& c : cases) {
        SaveFirstSpeed(c.speed);
        const auto result = LiveReload::Reload(kLevelDesign);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->reloaded) << c.speed;
        ASSERT_EQ(LiveReload::Errors().size(), result->errors.size());
        ASSERT_FALSE(result->errors.empty()) << c.speed;
        EXPECT_NE(result->errors.front().ToString().find(c.error), std::string::npos)
            << result->errors.front().ToString();
    }
    WinAndGoOn();
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_FLOAT_EQ(LevelSpeed(), 7.5f);

    // A good save of the file clears its errors.
    SaveFirstSpeed(7.0);
    EXPECT_TRUE(LiveReload::Reload(kLevelDesign)->reloaded);
    EXPECT_TRUE(LiveReload::Errors().empty());
}

TEST_F(LiveReloadPlay, OnlyDesignFilesAndLayerTemplatesReload) {
    EXPECT_FALSE(LiveReload::Reload("Scenes/Game"));
    EXPECT_FALSE(LiveReload::Reload("Materials/Lava"));
    EXPECT_TRUE(LiveReload::Reload("Settings/GameSettings"));
}

}  // namespace
