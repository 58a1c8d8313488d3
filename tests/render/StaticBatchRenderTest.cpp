/*
 * Runs the game twice from the same seed and touches, once with its static batches merged and once
 * with them switched off, and compares the two pictures pixel by pixel. TakeShot steps the frames
 * itself up to just before the shot, because the batches have to be switched off between frames,
 * and then lets Run finish and write the picture. The count of merged parts shows that the two
 * runs really differed in how they drew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchScript.h"
#include "engine/platform/App.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Image.h"
#include "engine/render/StaticBatch.h"
#include "flow/GameContent.h"

namespace {

struct Shot {
    eq::Image image;
    // Summed over the roots still enabled just before the shot, so it is 0 when they were all
    // switched off.
    int mergedParts = 0;
};

// The executable's screenshot at `frame`, with the layers' still parts merged or each drawn on its own.
Shot TakeShot(const std::string& touches, int frame, bool merged) {
    Shot shot;
    eq::Time::Reset();
    // The suffix gives each of the two runs its own folder, so neither starts from the other's
    // saves.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("eq-static-batch-" + std::to_string(::getpid()) + (merged ? "-merged" : "-apart"));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // This scope destroys the app before the shared data is reset and the folder removed
        // below.
        eq::LaunchOptions options;
        options.headless = true;
        // The same seed in both runs keeps random choices from making the pictures differ.
        options.seed = 7;
        options.dataDir = (folder / "data").string();
        options.screenshotPath = (folder / "shot.png").string();
        options.screenshotFrame = frame;
        eq::App app(options);
        if (!app.Start()) {
            ADD_FAILURE() << "no offscreen GLES context";
            return shot;
        }
        app.PlayTouchScript(eq::ParseTouchScript(touches).lines);
        RegisterGameContent();
        if (!InstantiateScene(app.scene(), "Game")) {
            ADD_FAILURE() << "the scene does not build";
            return shot;
        }
        // Layers made later, as the level streams, are merged or not the same way. Only the frames
        // leading to the shot are drawn, as Run draws them; drawing merges.
        app.loop().SetRendering(false);
        app.loop().RunFrame(1.0f / 60);
        // With the frame above, this runs frame - 1 frames: for 20, one and then 18, leaving the
        // end to Run.
        for (int i = 1; i < frame - 1; ++i) {
            app.loop().SetRendering(i + 1 + eq::App::kFramesDrawnForAShot >= frame);
            // Copied on every pass: new roots may have appeared since the last frame, and
            // switching roots off must not disturb the list being walked.
            const std::vector<eq::StaticBatchRoot*> roots = eq::EnabledList<eq::StaticBatchRoot>::All();
            for (eq::StaticBatchRoot* root : roots)
                if (!merged) root->SetEnabled(false);
            app.loop().RunFrame(1.0f / 60);
        }
        for (const eq::StaticBatchRoot* root : eq::EnabledList<eq::StaticBatchRoot>::All())
            shot.mergedParts += root->partCount();
        EXPECT_EQ(app.Run(), 0);
        if (auto loaded = eq::LoadImageFile(options.screenshotPath)) shot.image = std::move(*loaded);
    }
    SavedData::ResetForTests();
    DesignData::ResetForTests();
    eq::Log::SetEnabled(true);
    std::filesystem::remove_all(folder);
    return shot;
}

TEST(StaticBatchRender, MergedLayersDrawTheSamePictureAsTheirPartsOneByOne) {
    struct Case {
        const char* name;
        const char* touches;
        int frame;
    };
    // In the second case the finger goes down at 300 and is never lifted, so it is still held at
    // 321.
    for (const Case& c :
         {Case{"main page", "", 20},
          Case{"level 1 with the pole bent", "10 down 270 700\n11 up 270 700\n300 down 270 700\n", 321}}) {
        SCOPED_TRACE(c.name);
        const Shot merged = TakeShot(c.touches, c.frame, true);
        const Shot apart = TakeShot(c.touches, c.frame, false);
        EXPECT_GT(merged.mergedParts, 50) << "the layers' parts are merged";
        EXPECT_EQ(apart.mergedParts, 0);
        ASSERT_GT(merged.image.width, 0);
        ASSERT_EQ(merged.image.width, apart.image.width);
        ASSERT_EQ(merged.image.height, apart.image.height);
        // Rounding moves a triangle's edge by a pixel here and there, never more.
        int differing = 0;
        for (int y = 0; y < merged.image.height; ++y)
            for (int x = 0; x < merged.image.width; ++x) {
                const glm::vec4 a = merged.image.At(x, y), b = apart.image.At(x, y);
                // Channels run from 0 to 1, so 0.03 is about 7 steps of 255.
                if (std::abs(a.r - b.r) > 0.03f || std::abs(a.g - b.g) > 0.03f || std::abs(a.b - b.b) > 0.03f)
                    ++differing;
            }
        // Fewer than one pixel in a thousand may differ: a 540 by 960 picture would allow 517.
        EXPECT_LT(differing, merged.image.width * merged.image.height / 1000)
            << differing << " pixels differ";
    }
}

}  // namespace
