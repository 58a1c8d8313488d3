#pragma once
#include "engine/assets/Reflect.h"
#include "engine/render/Font.h"

namespace eq::ui {

// The generated shapes an image can show without a sprite. Rectangles, circles and coins are drawn
// exactly by the shader; the icons are rasterised into the glyph atlas at their size on screen.
enum class ImageShape {
    Rectangle,
    RoundedRect,
    Circle,
    Coin,
    Star,
    Heart,
    Play,
    Pause,
    Check,
    Cross,
    Plus,
    Gear
};
EQ_ENUM_NAMES(ImageShape, {ImageShape::Rectangle, "Rectangle"}, {ImageShape::RoundedRect, "RoundedRect"},
              {ImageShape::Circle, "Circle"}, {ImageShape::Coin, "Coin"}, {ImageShape::Star, "Star"},
              {ImageShape::Heart, "Heart"}, {ImageShape::Play, "Play"}, {ImageShape::Pause, "Pause"},
              {ImageShape::Check, "Check"}, {ImageShape::Cross, "Cross"}, {ImageShape::Plus, "Plus"},
              {ImageShape::Gear, "Gear"})

bool IsIcon(ImageShape shape);
// The icon's coverage in a width x height box, the shape fitted to the shorter side.
CoverageBitmap RasterizeIcon(ImageShape shape, int width, int height);

}  // namespace eq::ui
