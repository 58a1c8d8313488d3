/*
 * Checks the level preview picture against the level it was drawn from. Preview loads a level,
 * builds it whole, draws it and counts layers and corners from the level's own objects; ReadBand
 * recovers the same counts from the pixels alone. The test compares the two for a straight level
 * and a turning one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SavedData.h"
#include "debug/LevelPreviewImage.h"
#include "level/Layer.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "scenario/GameRun.h"

namespace {

struct Band {
    int cells = 0;
    int rightCorners = 0;
    int leftCorners = 0;
};

bool Near(glm::vec4 _a, glm::vec4 _b) {
    return glm::all(glm::lessThan(glm::abs(_a - _b), glm::vec4(0.02f)));
}

// Reads the band over a preview: one cell a layer until the background shows.
Band ReadBand(const eq::Image& _image) {
    Band band;
    // The corner pixel serves as background, so a layer painted within 0.02 of it in every channel
    // would end the count early.
    const glm::vec4 background = _image.At(0, 0);
    for (int x = 2 + preview::kCell / 2; x < _image.width; x += preview::kCellStep) {
        const glm::vec4 cell = _image.At(x, 2 + preview::kCell / 2);
        if (Near(cell, background)) break;
        ++band.cells;
        // Adds 1 on a match. These colours must stay equal to those the drawing uses, or corners
        // go uncounted.
        band.rightCorners += Near(cell, {0.95f, 0.55f, 0.10f, 1});
        band.leftCorners += Near(cell, {0.10f, 0.55f, 0.95f, 1});
    }
    return band;
}

struct Drawn {
    eq::Image image;
    int layers = 0;
    int corners = 0;
};

// Level `_number` of the main cohort, built whole and drawn.
Drawn Preview(GameRun& _game, int _number) {
    // The saved index starts at zero: level 3 is index 2.
    SavedData::Instance()->SetCurrentLevelIndex(_number - 1);
    LevelManager::Instance()->LoadLevel(false);
    Level& level = *LevelManager::Instance()->level();
    BuildWholeLevel(level);
    Drawn drawn{DrawLevelPreview(level), 0, 0};
    for (const eq::Ref<Layer>& layer : level.instLayers) {
        ++drawn.layers;
        drawn.corners += layer->CornerType() != LayerCornerType::None;
    }
    EXPECT_EQ(drawn.layers, level.levelLength + 2) << "the start, every layer of the level and the finish";
    _game.Frames(1);
    return drawn;
}

TEST(LevelPreview, ThePictureCountsTheLayersAndTheCornersOfTheLevel) {
    GameRun game;
    game.Frames(2);
    const Drawn straight = Preview(game, 1);
    const Drawn turning = Preview(game, 3);

    const Band first = ReadBand(straight.image);
    EXPECT_EQ(first.cells, straight.layers);
    EXPECT_EQ(first.rightCorners + first.leftCorners, straight.corners);

    const Band third = ReadBand(turning.image);
    EXPECT_EQ(third.cells, turning.layers);
    // Without a corner here, the next comparison could pass as 0 against 0.
    EXPECT_GE(turning.corners, 1) << "the third level of the main cohort turns";
    EXPECT_EQ(third.rightCorners + third.leftCorners, turning.corners);
    EXPECT_EQ(straight.corners, 0) << "the first level runs straight on";
}

}  // namespace
