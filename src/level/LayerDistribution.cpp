/*
 * Decides which layer templates make up a level and in what order, then derives the level's world
 * length and its spline from them. CreateLevelInfo fills layerDist_ and levelLength_, from a
 * hand-made list or by one of three random draws that differ in what may repeat. GetLayerPrefab
 * and CreateLevelPath read that list, so CreateLevelInfo has to run first. List and length are
 * kept in step: a draw that runs dry shortens the length to the layers already chosen.
 */
#include "level/LayerDistribution.h"

#include <algorithm>

#include "design/LevelDesign.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "level/LayerTemplateInfo.h"
#include "level/LevelLoadedInfo.h"

namespace {

// GetLayerPrefab returns a reference, so its failure result has to be an object that outlives the
// call.
const std::string kNoTemplate;

// Takes out one occurrence only, so a template listed twice stays in the pool once. An entry that
// is absent changes nothing, as when a first layer is not among the ordinary ones.
void RemoveFirst(std::vector<std::string>& pool, const std::string& entry) {
    if (auto found = std::find(pool.begin(), pool.end(), entry); found != pool.end()) pool.erase(found);
}

}  // namespace

int LayerDistribution::CreateLevelInfo(const LevelLoadedInfo& _levelInfo) {
    // The draws append, so the previous level's layers have to go first.
    layerDist_.clear();
    const int displayLevel = _levelInfo.displayIndex();
    if (_levelInfo.lengthSettings) {
        levelLength_ = GetLevelLength(*_levelInfo.lengthSettings);
    } else {
        eq::Log::Error("Level " + std::to_string(displayLevel) + ": no length settings; no ordinary layers");
        levelLength_ = 0;
    }
    // The length is drawn for every level, also when hand-made layers then replace it.
    if (_levelInfo.plan && _levelInfo.plan->customLayers)
        UseCustomLevel(*_levelInfo.plan->customLayers);
    else
        GenerateLayerDistribution(_levelInfo.rangeSetting ? &*_levelInfo.rangeSetting : nullptr,
                                  displayLevel);
    // A base of 3 with a modifier of 5 can give -2. The draw loops do not run for such a length,
    // so the list is already empty and 0 matches it.
    if (levelLength_ < 0) {
        // Left negative, the level would never reach its finish layer.
        eq::Log::Error("Level " + std::to_string(displayLevel) + ": negative length " +
                       std::to_string(levelLength_) + "; the level gets no ordinary layers");
        levelLength_ = 0;
    }
    // Needs the finished list, whichever way it was filled.
    SetLevelWorldLength();
    return levelLength_;
}

const std::string& LayerDistribution::GetLayerPrefab(int _cLayerIndex) const {
    if (_cLayerIndex < 0 || _cLayerIndex >= static_cast<int>(layerDist_.size())) {
        eq::Log::Error("LayerDistribution: no layer at position " + std::to_string(_cLayerIndex));
        return kNoTemplate;
    }
    return layerDist_[static_cast<std::size_t>(_cLayerIndex)];
}

// The modifier applies only when the draw does not exceed its chance, so a chance of 30 changes
// about 30 percent of levels. With a base of 10 and a modifier of 2, the result is 8, 10 or 12.
int LayerDistribution::GetLevelLength(const LevelLengthSettings& _lengthSettings) const {
    const float chance = eq::Random::Range(0.0f, 100.0f);
    if (chance > static_cast<float>(_lengthSettings.lengthModifierChance)) return _lengthSettings.baseLength;
    const int sign = eq::Random::Range(-1.0f, 1.0f) >= 0 ? 1 : -1;
    return _lengthSettings.baseLength + sign * _lengthSettings.lengthModifier;
}

void LayerDistribution::UseCustomLevel(const std::vector<std::string>& _layers) {
    levelLength_ = static_cast<int>(_layers.size());
    layerDist_ = _layers;
}

void LayerDistribution::GenerateLayerDistribution(const RangeSettings* _settings, int _displayLevel) {
    if (!_settings) {
        eq::Log::Error("Level " + std::to_string(_displayLevel) + ": no range settings; no ordinary layers");
        levelLength_ = 0;
    } else if (_settings->enableNoSameLayer) {
        // This rule is the stricter one and wins when both switches are on.
        GenerateExcludeRandomDist(*_settings);
    } else if (_settings->enableNoSameContinousLayer) {
        GenerateNonConsecutiveDist(*_settings);
    } else {
        GenerateRandomDistribution(*_settings);
    }
}

// Adds one random entry of the given list to the level. A false result tells the calling loop to
// stop, with the length already cut to what was drawn.
bool LayerDistribution::AppendPick(const std::vector<std::string>& _from, const char* _listName) {
    if (_from.empty()) {
        eq::Log::Error(std::string("LayerDistribution: ") + _listName +
                       " has nothing left to draw; the level ends after " +
                       std::to_string(layerDist_.size()) + " of " + std::to_string(levelLength_) + " layers");
        levelLength_ = static_cast<int>(layerDist_.size());
        return false;
    }
    layerDist_.push_back(
        _from[static_cast<std::size_t>(eq::Random::Range(0, static_cast<int>(_from.size())))]);
    return true;
}

void LayerDistribution::GenerateRandomDistribution(const RangeSettings& _settings) {
    for (int i = 0; i < levelLength_; ++i) {
        const bool first = i == 0;
        if (!AppendPick(first ? _settings.firstLayers : _settings.layers, first ? "firstLayers" : "layers"))
            return;
    }
}

// Every pick leaves the pool, including the first layer if the pool holds it. Five ordinary
// templates plus a first layer from outside them allow six layers; a longer level is cut there.
void LayerDistribution::GenerateExcludeRandomDist(const RangeSettings& _settings) {
    std::vector<std::string> pool = _settings.layers;
    const std::vector<std::string>& first = _settings.firstLayers;
    for (int i = 0; i < levelLength_; ++i) {
        if (!AppendPick(i == 0 ? first : pool, i == 0 ? "firstLayers" : "layers (no template twice)")) return;
        RemoveFirst(pool, layerDist_.back());
    }
}

// The pool is a copy that lacks just the latest pick. With layers A, B and C and a first layer A,
// the pool is B and C; drawing B then leaves C, and A returns to it for the next position.
void LayerDistribution::GenerateNonConsecutiveDist(const RangeSettings& _settings) {
    std::vector<std::string> pool = _settings.layers;
    const std::vector<std::string>& first = _settings.firstLayers;
    for (int i = 0; i < levelLength_; ++i) {
        if (!AppendPick(i == 0 ? first : pool,
                        i == 0 ? "firstLayers" : "layers (no template twice in a row)"))
            return;
        RemoveFirst(pool, layerDist_.back());
        // The previous pick rejoins the pool: it is out for one position only.
        if (i > 0) pool.push_back(layerDist_[layerDist_.size() - 2]);
    }
}

// Covers the layers of the list only, without the start and finish layers.
void LayerDistribution::SetLevelWorldLength() {
    WorldLength = 0;
    for (const std::string& path : layerDist_) WorldLength += GetLayerTemplateInfo(path).length;
}

void LayerDistribution::CreateLevelPath(const std::string& _startLayer, const std::string& _endLayer,
                                        eq::Spline& _levelSpline) const {
    // Pointers avoid copying the paths; the arguments and layerDist_ stay unchanged while they are
    // in use.
    std::vector<const std::string*> templates{&_startLayer};
    for (const std::string& path : layerDist_) templates.push_back(&path);
    templates.push_back(&_endLayer);

    _levelSpline.Clear();
    glm::vec3 offset{0};
    for (std::size_t t = 0; t < templates.size(); ++t) {
        const LayerTemplateInfo& info = GetLayerTemplateInfo(*templates[t]);
        if (!info.hasSpline)
            eq::Log::Error("Level path: " + *templates[t] + " has no SplinePath; its stretch is left out");
        // A template's last node is the next one's first, so only the last template keeps it.
        std::size_t used = info.splineNodes.size();
        // The check for 0 matters because the count is unsigned and would wrap to a huge value for
        // a template without nodes.
        if (t + 1 < templates.size() && used > 0) --used;
        for (std::size_t n = 0; n < used; ++n) {
            // Handles are offsets from their node, so moving the node carries them along.
            _levelSpline.AddNode({info.splineNodes[n].position + offset, info.splineNodes[n].direction});
        }
        // Each template starts where the previous one ended: end points of (0, 0, 10) and (0, 0,
        // 15) shift the third template's nodes by (0, 0, 25). A template without a spline still
        // advances the offset, so later stretches keep their place.
        offset += info.endPoint;
    }
}
