#pragma once
#include "engine/assets/Reflect.h"

// How a layer came into its level.
enum class LayerCreationType { Start = 0, Normal = 1, Finish = 2 };
EQ_ENUM_NAMES(LayerCreationType, {LayerCreationType::Start, "Start"}, {LayerCreationType::Normal, "Normal"},
              {LayerCreationType::Finish, "Finish"})

// The turn a corner layer gives every layer after it.
enum class LayerCornerType { None = 0, Right = 1, Left = 2 };
EQ_ENUM_NAMES(LayerCornerType, {LayerCornerType::None, "None"}, {LayerCornerType::Right, "Right"},
              {LayerCornerType::Left, "Left"})

// Which edges of a walkable floor the ground check treats as borders.
enum class GroundBorder { Both = 0, Left = 1, Right = 2 };
EQ_ENUM_NAMES(GroundBorder, {GroundBorder::Both, "Both"}, {GroundBorder::Left, "Left"},
              {GroundBorder::Right, "Right"})
