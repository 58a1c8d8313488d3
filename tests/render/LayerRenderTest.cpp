/*
 * Runs the game offscreen with a level each test chooses, then checks that things standing in the
 * world show in the picture in their own colours. A test hands Shoot its arrangement, walks the
 * live level for coins, rails or pillars, projects their positions with OnScreen and tests the
 * pixels around them with NearPixel and a colour rule. The app must stay alive until TearDown,
 * because the positions and the camera are read after the shot. SavedData and DesignData are
 * shared by the whole process, so TearDown resets them for the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchScript.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "flow/GameContent.h"
#include "flow/GameManager.h"
#include "interactables/CoinObject.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "pole/Rail.h"

namespace {

// The executable's screenshot of a level the test arranges once the game has started: the finger
// that starts the level lands at frame 10, the shot is taken at `frame`. The game stays up for a look
// at where things are. EQ_KEEP_RENDERS keeps the pictures.
class LayerRender : public testing::Test {
protected:
    // Gets the game started first, then lets `arrange` change the design or the saved progress,
    // and only then loads the level and runs to the shot.
    void Shoot(const std::string& name, const std::function<void()>& arrange, int frame) {
        eq::Time::Reset();
        // The process id keeps test processes running side by side apart; tests within one process
        // are told apart by `name`.
        folder = std::filesystem::temp_directory_path() / ("eq-layers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        file = (folder / (name + ".png")).string();
        eq::LaunchOptions options;
        options.headless = true;
        options.seed = 1;  // the same environment skin every run
        options.windowWidth = 720;
        options.windowHeight = 1280;
        options.dataDir = (folder / ("data-" + name)).string();
        options.screenshotPath = file;
        options.screenshotFrame = frame;
        app = std::make_unique<eq::App>(options);
        ASSERT_TRUE(app->Start()) << "no offscreen GLES context";
        app->PlayTouchScript(eq::ParseTouchScript("10 down 360 900\n11 up 360 900\n").lines);
        RegisterGameContent();
        ASSERT_NE(InstantiateScene(app->scene(), "Game"), nullptr);
        // One frame goes by before `arrange`, which works on the loaded design and the singletons
        // of a started game.
        app->loop().RunFrame(1.0f / 60);
        arrange();
        // Has to follow `arrange`, so that the level is loaded from the changed layers or level
        // index.
        GameManager::Instance()->LoadLevel();
        ASSERT_EQ(app->Run(), 0);
        std::optional<eq::Image> loaded = eq::LoadImageFile(file);
        ASSERT_TRUE(loaded.has_value());
        shot = std::move(*loaded);
    }
    void TearDown() override {
        // The app goes first, so the game's objects are gone before the data they work with is
        // reset.
        app.reset();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Log::SetEnabled(true);
        if (!std::getenv("EQ_KEEP_RENDERS")) std::filesystem::remove_all(folder);
    }

    // Replaces all custom levels of the cohort with a single one at level index 1. It is static so
    // that the tests' captureless lambdas can call it.
    static void UseLayers(std::vector<std::string> layers) {
        CohortDesign* cohort = DesignData::LoadedCohort();
        ASSERT_TRUE(cohort && cohort->levelDesign);
        cohort->levelDesign->customLevels = {CustomLevel{.levelIndex = 1, .layers = std::move(layers)}};
    }

    // Where a world point lands in the shot, in pixels from the top left; false off screen or behind.
    bool OnScreen(const glm::vec3& world, glm::ivec2& at) const {
        const glm::vec3 screen = eq::Camera::main()->WorldToScreenPoint(world);
        // The camera's y runs up and the picture's runs down: in a shot 1280 high, 1000 becomes
        // row 279. `at` is written even when the answer is false.
        at = {static_cast<int>(screen.x), shot.height - 1 - static_cast<int>(screen.y)};
        // The margin of two pixels keeps the square NearPixel reads inside the picture, as
        // NearPixel does no bounds check of its own. Widen both together.
        return screen.z > 0 && at.x >= 2 && at.y >= 2 && at.x < shot.width - 2 && at.y < shot.height - 2;
    }
    // Whether a pixel within two of `at` passes `test`: a thin or spinning thing still shows there.
    bool NearPixel(glm::ivec2 at, const std::function<bool(glm::vec3)>& test) const {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (test(glm::vec3(shot.At(at.x + dx, at.y + dy)))) return true;
        return false;
    }

    std::filesystem::path folder;
    // Printed with the failures, so a kept picture can be found and opened.
    std::string file;
    std::unique_ptr<eq::App> app;
    eq::Image shot;
};

// The coins' glowing gold, apart from the pale floors under them.
bool Gold(glm::vec3 c) {
    // (1, 0.78, 0.24) passes and a pale (1, 0.95, 0.8) fails on its blue. The last condition
    // matters only for blue above 0.45: at 0.5, red must pass 0.9.
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.55f && c.r > c.b + 0.4f;
}
// The lava's hot orange, which no ordinary rail comes near.
bool Lava(glm::vec3 c) {
    // Overlaps with Gold where green lies between 0.6 and 0.7: (0.95, 0.65, 0.2) passes both. It
    // tells lava from rails, not from coins.
    return c.r > 0.85f && c.g < 0.7f && c.b < 0.3f;
}
bool Violet(glm::vec3 c) {
    // Green must be the weakest channel, at any brightness: a shaded (0.25, 0.15, 0.35) passes,
    // while pure blue fails because its red does not exceed its green.
    return c.b > 0.3f && c.b > c.g + 0.12f && c.r > c.g;
}

TEST_F(LayerRender, TheCoinsAheadShowAsGoldAlongTheRails) {
    Shoot(
        "coins",
        [] {
            UseLayers({"Layers/Coins", "Layers/Coins", "Layers/Floor"});
        },
        170);
    int seen = 0, gold = 0;
    for (const CoinObject* coin :
         LevelManager::Instance()->LevelTransform()->gameObject()->GetComponentsInChildren<CoinObject>()) {
        glm::ivec2 at;
        // OnScreen knows nothing of what stands in front, so a coin hidden behind something still
        // counts as seen and must show gold. A change of layers or frame has to keep the view
        // open.
        if (!coin->visual || !OnScreen(coin->visual->position(), at)) continue;
        ++seen;
        if (NearPixel(at, Gold)) ++gold;
    }
    // Without a minimum, the equality below would also hold with no coin in view.
    EXPECT_GE(seen, 5) << file;
    EXPECT_EQ(gold, seen) << "every coin in view is drawn gold " << file;
}

TEST_F(LayerRender, LavaRailsGlowApartFromTheOrdinaryRails) {
    Shoot(
        "lava",
        [] {
            UseLayers({"Layers/LavaBoth", "Layers/Floor"});
        },
        195);
    int lavaSeen = 0, lavaGlowing = 0, railsSeen = 0, railsGlowing = 0;
    for (const Rail* rail :
         LevelManager::Instance()->LevelTransform()->gameObject()->GetComponentsInChildren<Rail>()) {
        // The ordinary rails are the control: a colour rule loose enough to match them too would
        // fail the last check.
        glm::ivec2 at;
        if (!OnScreen(rail->transform()->position(), at)) continue;
        const bool glows = NearPixel(at, Lava);
        if (rail->lavaPole) {
            ++lavaSeen;
            lavaGlowing += glows;
        } else {
            ++railsSeen;
            railsGlowing += glows;
        }
    }
    EXPECT_GE(lavaSeen, 2) << file;
    EXPECT_EQ(lavaGlowing, lavaSeen) << file;
    EXPECT_GE(railsSeen, 2) << file;
    EXPECT_EQ(railsGlowing, 0) << "ordinary rails keep their own colour " << file;
}

TEST_F(LayerRender, TheBossLevelOpensUnderItsVioletArch) {
    // The shot comes 29 frames after the finger lifts, early enough to have the arch in view.
    Shoot(
        "boss", [] { SavedData::Instance()->SetCurrentLevelIndex(4); }, 40);
    // Checked first, so a design in which index 4 is no boss level fails here and not at the
    // pillars.
    ASSERT_TRUE(LevelManager::Instance()->loadedLevelInfo->isBossLevel);
    const eq::GameObject* arch = nullptr;
    // Only the layers' own subtrees are searched, and the last layer with a gate wins.
    for (const eq::Transform* layer : LevelManager::Instance()->LevelTransform()->children())
        if (const eq::Transform* gate = layer->Find("StartGate")) arch = gate->gameObject();
    ASSERT_NE(arch, nullptr) << "the boss start layer leads the level";
    int seen = 0, violet = 0;
    for (const char* part : {"PillarLeft", "PillarRight"}) {
        const eq::Transform* pillar = arch->transform()->Find(part);
        ASSERT_NE(pillar, nullptr);
        glm::ivec2 at;
        // Halfway up the pillar, where it stands clear of the platform.
        if (!OnScreen(pillar->position() + glm::vec3(0, 3.5f, 0), at)) continue;
        ++seen;
        if (NearPixel(at, Violet)) ++violet;
    }
    EXPECT_EQ(seen, 2) << file;
    EXPECT_EQ(violet, seen) << "the arch's pillars are the boss levels' violet " << file;
}

}  // namespace
