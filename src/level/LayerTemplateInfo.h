#pragma once
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Spline.h"
#include "engine/assets/AssetError.h"

// What level building needs to know of a layer template before (or without) building it in the
// level: measured once on a copy built where nothing wakes, and kept until Resources drops its cache.
struct LayerTemplateInfo {
    // The template loads and its root carries a Layer.
    bool isLayer = false;
    float length = 0;
    // The end point's position in the template's frame.
    glm::vec3 endPoint{0};
    // The nodes of the first SplinePath in the template, in the template's frame.
    bool hasSpline = false;
    std::vector<eq::SplineNode> splineNodes;
};

// Cached; problems are logged once, when the template is first measured.
const LayerTemplateInfo& GetLayerTemplateInfo(std::string_view _path);
// Measures afresh and appends every problem (missing template, no Layer, no end point) to `errors`.
LayerTemplateInfo MeasureLayerTemplate(std::string_view _path, std::vector<eq::AssetError>& errors);
