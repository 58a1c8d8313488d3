/*
 * Builds a level from its plan and streams its layers as the character moves along it. LoadLevel
 * draws the templates, warms the pool and lays the first layers; Update then streams only while
 * didLevelStart is set, which LoadLevel and the finish layer clear. CreateLayer joins each new
 * layer to the one before, using currentRotation for its heading. currentLayerIndex steers it all:
 * below levelLength an ordinary layer is due, at levelLength the finish layer, and above it the
 * level is complete.
 */
#include "level/Level.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "level/Layer.h"
#include "level/LayerTemplateInfo.h"
#include "level/LevelLoadedInfo.h"
#include "level/SplinePath.h"

namespace {

// RandomEntry returns a reference, so the empty path needs an object that outlives the call.
const std::string kNoLayerTemplate;

// A random entry, drawn anew on every call; an empty path when there is none.
const std::string& RandomEntry(const std::vector<std::string>& layers) {
    if (layers.empty()) return kNoLayerTemplate;
    return layers[static_cast<std::size_t>(eq::Random::Range(0, static_cast<int>(layers.size())))];
}

std::string_view TypeName(LayerCreationType type) {
    for (const auto& [value, name] : EnumNames(type))
        if (value == type) return name;
    return "unknown";
}

}  // namespace

void Level::LoadLevel(std::shared_ptr<LevelLoadedInfo> _loadedLevelInfo) {
    currentLayerIndex = 0;
    currentRotation = glm::vec3(0);
    didLevelStart = false;
    loadedLevelInfo = std::move(_loadedLevelInfo);

    const LevelPlan* plan = Plan();
    if (!plan) {
        eq::Log::Error("Level: no cohort with a level design is loaded; the level stays empty");
        return;
    }
    // Drawn once and stored, because the world length, the pool and the path must all use the same
    // start and finish templates.
    startLayerPrefab = RandomEntry(plan->startLayers);
    finishLayerPrefab = RandomEntry(plan->finishLayers);

    // Fixes the order and number of ordinary layers, which the warm-up, CreateNextLayer and the
    // path read below, so it has to come first.
    levelLength = layerDistribution.CreateLevelInfo(*loadedLevelInfo);
    worldLength_ = GetLayerTemplateInfo(startLayerPrefab).length +
                   GetLayerTemplateInfo(finishLayerPrefab).length + layerDistribution.WorldLength;

    WarmLayerPool(*plan);
    CreateLayer(LayerCreationType::Start);
    // Stops early when the level is shorter than the view: with 2 ordinary layers and a
    // frontLayerNumber of 5, both layers and the finish are built, then CreateNextLayer returns
    // false.
    for (int i = 0; i < plan->frontLayerNumber && CreateNextLayer(); ++i) {
    }
    if (plan->useSplinePath) BuildLevelPath();
}

// The pointer is borrowed from loadedLevelInfo; do not keep it past the next LoadLevel.
const LevelPlan* Level::Plan() const {
    return loadedLevelInfo && loadedLevelInfo->plan ? &*loadedLevelInfo->plan : nullptr;
}

// Lays out the whole track as it will stream, start and finish included, and lets WarmCounts slide
// a window over it. With 5 layers in front and 2 behind the window is 9.
void Level::WarmLayerPool(const LevelPlan& plan) {
    std::vector<std::string> track;
    track.reserve(static_cast<std::size_t>(levelLength) + 2);
    track.push_back(startLayerPrefab);
    for (int i = 0; i < levelLength; ++i) track.push_back(layerDistribution.GetLayerPrefab(i));
    track.push_back(finishLayerPrefab);
    // The layers behind, the touched one and those ahead, and one more: the next layer is made before
    // the one falling behind goes.
    layerPool_.Warm(LayerPool::WarmCounts(track, plan.frontLayerNumber + plan.backLayerNumber + 2),
                    *transform());
}

void Level::BuildLevelPath() {
    auto* path = gameObject()->AddComponent<SplinePath>();
    layerDistribution.CreateLevelPath(startLayerPrefab, finishLayerPrefab, path->spline);
    loadedLevelInfo->levelSpline = path;
}

bool Level::CreateNextLayer() {
    if (currentLayerIndex < levelLength) {
        CreateLayer(LayerCreationType::Normal);
        return true;
    }
    // True only once, since CreateLayer moves the index past levelLength even if the finish layer
    // fails to build.
    if (currentLayerIndex == levelLength) {
        CreateLayer(LayerCreationType::Finish);
        return true;
    }
    return false;
}

Layer* Level::CreateLayer(LayerCreationType _layerType) {
    const std::string* source = &startLayerPrefab;
    switch (_layerType) {
        case LayerCreationType::Finish:
            source = &finishLayerPrefab;
            didLevelStart = false;  // the level is complete: streaming ends
            break;
        case LayerCreationType::Normal:
            // The remainder keeps the index inside the distribution; a length of 0 is set apart
            // because it cannot be a divisor.
            source = &layerDistribution.GetLayerPrefab(levelLength == 0 ? currentLayerIndex
                                                                        : currentLayerIndex % levelLength);
            break;
        case LayerCreationType::Start:
            --currentLayerIndex;  // the increment below leaves the index where it was
            break;
    }
    // Every path through here advances the index, so a template that fails cannot stall the level.
    ++currentLayerIndex;

    Layer* previous = nullptr;
    // Goes back from the newest to the first layer that still exists, as a reference in the list
    // may have gone null.
    for (auto it = instLayers.rbegin(); it != instLayers.rend() && !previous; ++it) previous = it->get();
    const glm::vec3 position =
        _layerType == LayerCreationType::Start || !previous
            ? glm::vec3(0)
            : (previous->endPoint ? previous->endPoint->position() : previous->transform()->position());

    // A layer that fails here leaves no hole: it never enters instLayers, so the next one joins
    // the last layer that was built.
    Layer* layer = source->empty() ? nullptr : layerPool_.Take(*source, *transform());
    if (!layer) {
        eq::Log::Error(source->empty() ? "Level: the level design names no " +
                                             std::string(TypeName(_layerType)) + " layer; it is left out"
                                       : "Level: \"" + *source + "\" does not build a layer; it is left out");
        return nullptr;
    }
    layer->transform()->SetPosition(position);
    layer->transform()->SetLocalEulerAngles(currentRotation);
    layer->gameObject()->SetActive(true);  // a kept layer comes back switched off, to be placed first
    layer->isStartOrFinishLayer = _layerType != LayerCreationType::Normal;
    // The turn is applied after this layer has its own rotation, so it acts from the next layer
    // on. At 90 degrees, a left corner brings the next layer back to 0.
    switch (layer->CornerType()) {
        case LayerCornerType::Right:
            currentRotation.y += 90;
            break;
        case LayerCornerType::Left:
            currentRotation.y -= 90;
            break;
        case LayerCornerType::None:
            break;
    }
    if (_layerType == LayerCreationType::Finish) finishLayer = layer;
    layer->InitLayer(_layerType);
    instLayers.emplace_back(layer);
    return layer;
}

// Only stores the two; the streaming work waits for the next Update, and touching the same layer
// repeatedly costs nothing.
void Level::SetTouchingLayer(Layer* _layer, eq::Transform* _character) {
    touchingLayer_ = _layer;
    character_ = _character;
}

void Level::Update() {
    if (didLevelStart) CheckCreateNextLayer();
}

void Level::CheckCreateNextLayer() {
    // Once the ordinary layers are used up, the finish layer is made on the next update without
    // waiting for a touch.
    if (currentLayerIndex == levelLength) {
        CreateLayer(LayerCreationType::Finish);
        return;
    }
    if (currentLayerIndex > levelLength) return;

    Layer* touched = touchingLayer_.get();
    const eq::Transform* character = character_.get();
    if (!touched || !character || touched == lastTouchLayer.get()) return;
    // Waits until the character reaches the layer's half point: with that at z 40, 39.5 waits and
    // 40 goes on. lastTouchLayer is set only after this test, so the layer is tried again on later
    // updates.
    if (touched->HalfPoint() > character->position().z) return;
    lastTouchLayer = touched;

    const LevelPlan* plan = Plan();
    if (!plan) return;
    const auto found = std::find(instLayers.begin(), instLayers.end(), eq::Ref<Layer>(touched));
    if (found == instLayers.end()) return;  // a layer of this level that streaming already let go
    // Both counts are taken before layers are added, because adding can invalidate `found`. With 7
    // layers and the fourth touched, 3 are behind and 3 ahead; for 5 in front and 2 behind, two
    // are added and the oldest one goes.
    const int behind = static_cast<int>(found - instLayers.begin());
    const int ahead = static_cast<int>(instLayers.size()) - 1 - behind;
    for (int i = ahead; i < plan->frontLayerNumber && CreateNextLayer(); ++i) {
    }
    for (int i = behind; i > plan->backLayerNumber; --i) {
        // A reference that has gone null has nothing to give back, but its place in the list must
        // still go.
        if (Layer* oldest = instLayers.front().get()) layerPool_.Give(*oldest);
        instLayers.erase(instLayers.begin());
    }
}
