#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/ActionsController.h"
#include "design/DesignData.h"
#include "flow/GameContent.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/App.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "level/Level.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The executable's own start-up, headless: the app, the game's registrations and the scene file,
// with saves in a folder of the test's own.
class GameFlowTest : public testing::Test {
protected:
    void SetUp() override {
        eq::Time::Reset();
        dataDir = std::filesystem::temp_directory_path() / ("eq-game-flow-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        eq::LaunchOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        app = std::make_unique<eq::App>(options);
        ASSERT_TRUE(app->Start());
        RegisterGameContent();
        root = InstantiateScene(app->scene(), "Game");
        ASSERT_NE(root, nullptr);
        ui = UIManager::Instance();
    }
    void TearDown() override {
        app.reset();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Log::SetEnabled(true);
        std::filesystem::remove_all(dataDir);
    }

    void Frames(int count) { app->loop().RunFrames(count, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }
    std::string CurrentPage() const {
        return ui->currentPage ? ui->currentPage->gameObject()->name() : "none";
    }

    // A one-finger tap at a screen point (pixels from the bottom left), then a few frames.
    void TapAt(glm::vec2 point) {
        app->input().SetScript(eq::InputSystem::Tap(eq::Time::frameCount() + 1, point));
        Frames(4);
    }
    void TapOn(const std::string& path) {
        const auto corners = Find(path)->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
        TapAt((corners[0] + corners[2]) * 0.5f);
    }
    void Press(int key) {
        const int frame = eq::Time::frameCount() + 1;
        app->input().SetScript({{frame, {eq::InputEvent::Type::KeyDown, 0, {}, key}},
                                {frame + 1, {eq::InputEvent::Type::KeyUp, 0, {}, key}}});
        Frames(3);
    }
    eq::GameObject* Find(const std::string& path) const {
        eq::Transform* found = root->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    glm::vec2 ScreenCentre() const { return {eq::Screen::width() * 0.5f, eq::Screen::height() * 0.5f}; }
    const FinishSettings& Finish() const { return DesignData::LoadedCohort()->finish; }

    std::filesystem::path dataDir;
    std::unique_ptr<eq::App> app;
    eq::GameObject* root = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(GameFlowTest, StartsOnTheMainPageWithTheLevelBuiltBehindItAndTheMusicPlaying) {
    Frames(2);
    EXPECT_EQ(CurrentPage(), "MainPage");
    ASSERT_NE(LevelManager::Instance(), nullptr);
    ASSERT_NE(LevelManager::Instance()->level(), nullptr);
    EXPECT_FALSE(LevelManager::Instance()->level()->didLevelStart);
    EXPECT_NE(app->scene().Find("Level"), nullptr);
    EXPECT_TRUE(Find("UI/MainPage/Tabs/MainPageTab")->activeInHierarchy());
    EXPECT_TRUE(Find("UI/MainPage/Tutorials/TapToPlay")->activeInHierarchy());

    const int soundSet = DesignData::LoadedCohort()->gameplay.soundIndex;
    ASSERT_FALSE(eq::AudioDevice::Instance()->Voices().empty());
    const eq::VoiceInfo music = eq::AudioDevice::Instance()->Voices().front();
    EXPECT_EQ(music.clip, soundSet == 0 ? "Sounds/Music" : "Sounds/Alt/Music");
    EXPECT_TRUE(music.loop);
}

TEST_F(GameFlowTest, ATapOutsideTheControlsStartsTheLevelAndATapOnAControlOnlyPressesIt) {
    Frames(2);
    TapOn("UI/MainPage/Tabs/MainPageTab/CharacterStoreButton");
    EXPECT_EQ(CurrentPage(), "PrimaryStorePage");
    TapOn("UI/PrimaryStorePage/Tabs/PrimaryStorePageTab/Header/CloseButton");
    EXPECT_EQ(CurrentPage(), "MainPage");

    int starts = 0;
    eq::Event<>& onLevelStart = ActionsController::Instance()->gameStateEvents().onLevelStart;
    onLevelStart.Add(this, 1, [&starts] { ++starts; });
    TapAt(ScreenCentre());
    EXPECT_EQ(CurrentPage(), "InGamePage");
    TapAt(ScreenCentre());
    EXPECT_EQ(starts, 1) << "only the main page starts a level";
    onLevelStart.Remove(this, 1);
}

TEST_F(GameFlowTest, DeveloperKeysReachTheWinAndGameOverPagesAfterTheCohortDelaysAndTheirButtonsLeadOn) {
    Frames(2);
    TapAt(ScreenCentre());
    Press(SDLK_w);
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), 1);
    EXPECT_EQ(CurrentPage(), "InGamePage");
    Seconds(Finish().winPageDelay);
    EXPECT_EQ(CurrentPage(), "WinPage");
    TapOn("UI/WinPage/Tabs/LevelWinTab/NextButton");
    EXPECT_EQ(CurrentPage(), "MainPage");
    EXPECT_EQ(LevelManager::Instance()->level()->loadedLevelInfo->levelIndex, 1);

    TapAt(ScreenCentre());
    Press(SDLK_d);
    Seconds(Finish().gameoverPageDelay);
    EXPECT_EQ(CurrentPage(), "GameOverPage");
    TapOn("UI/GameOverPage/Tabs/GameOverTab/RestartButton");
    EXPECT_EQ(CurrentPage(), "MainPage");
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), 1) << "a restart plays the same level";
}

}  // namespace
