#include "level/LayerDistribution.h"

#include <algorithm>

#include "design/DesignData.h"
#include "design/CohortDesign.h"
#include "design/LevelDesign.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "level/LayerTemplateInfo.h"
#include "level/PatternEntry.h"

namespace {

const std::string kNoTemplate;

void RemoveFirst(std::vector<std::string>& pool, const std::string& entry) {
    if (auto found = std::find(pool.begin(), pool.end(), entry); found != pool.end()) pool.erase(found);
}

}  // namespace

CohortDesign* LayerDistribution::Cohort() {
    return DesignData::LoadedCohort();
}

int LayerDistribution::CreateLevelInfo(const RangeSettings* _settings,
                                       const LevelLengthSettings* _levelLengthSettings, int _displayLevel) {
    layerDist_.clear();
    settings_ = _settings;
    if (_levelLengthSettings) {
        levelLength_ = GetLevelLength(*_levelLengthSettings);
    } else {
        eq::Log::Error("Level " + std::to_string(_displayLevel) + ": no length settings; no ordinary layers");
        levelLength_ = 0;
    }
    if (!IsCustomLevel(_displayLevel)) GenerateLayerDistribution(_displayLevel);
    if (levelLength_ < 0) {
        // Left negative, the level would never reach its finish layer.
        eq::Log::Error("Level " + std::to_string(_displayLevel) + ": negative length " +
                       std::to_string(levelLength_) + "; the level gets no ordinary layers");
        levelLength_ = 0;
    }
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

bool LayerDistribution::IsCustomLevel(int _displayLevel) {
    const CohortDesign* cohort = Cohort();
    if (_displayLevel < 0 || !cohort) return false;
    for (const CustomLevel& custom : cohort->ldCustomLevels())
        if (custom.levelIndex == _displayLevel) {
            UseCustomLevel(custom.layers);
            return true;
        }
    return false;
}

void LayerDistribution::GenerateLayerDistribution(int _displayLevel) {
    const CohortDesign* cohort = Cohort();
    if (cohort && cohort->levelDesign && cohort->levelDesign->useNewRangeSettings) {
        const std::vector<std::string>* layers = PatternLayers(_displayLevel);
        if (layers)
            UseCustomLevel(*layers);
        else
            levelLength_ = 0;
        return;
    }
    if (!settings_) {
        eq::Log::Error("Level " + std::to_string(_displayLevel) + ": no range settings; no ordinary layers");
        levelLength_ = 0;
    } else if (settings_->enableNoSameLayer) {
        GenerateExcludeRandomDist();
    } else if (settings_->enableNoSameContinousLayer) {
        GenerateNonConsecutiveDist();
    } else {
        GenerateRandomDistribution();
    }
}

const std::vector<std::string>* LayerDistribution::PatternLayers(int _displayLevel) const {
    CohortDesign* cohort = Cohort();
    const std::string level = "Level " + std::to_string(_displayLevel) + ": ";
    if (!cohort || cohort->ldCustomLevels().empty()) {
        eq::Log::Error(level + "the pattern ranges need custom levels; no ordinary layers");
        return nullptr;
    }
    const std::vector<std::string>* pattern = cohort->GetNewRangeSettingsPattern(_displayLevel);
    if (!pattern || pattern->empty()) {
        eq::Log::Error(level + "empty level pattern; using the first custom level");
        return &cohort->ldCustomLevels().front().layers;
    }
    const int count = static_cast<int>(pattern->size());
    const int offset = _displayLevel - cohort->GetRangeMinLevelByDisplayIndex(_displayLevel);
    const std::string& entry = (*pattern)[static_cast<std::size_t>((offset % count + count) % count)];
    const std::optional<int> number = ParsePatternEntry(entry);
    if (!number) {
        eq::Log::Error(level + "pattern entry \"" + entry +
                       "\" is not a number; using the first custom level");
        return &cohort->ldCustomLevels().front().layers;
    }
    return &cohort->GetCustomLevelByIndex(*number)->layers;
}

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

void LayerDistribution::GenerateRandomDistribution() {
    for (int i = 0; i < levelLength_; ++i) {
        const bool first = i == 0;
        if (!AppendPick(first ? settings_->firstLayers : settings_->layers, first ? "firstLayers" : "layers"))
            return;
    }
}

void LayerDistribution::GenerateExcludeRandomDist() {
    std::vector<std::string> pool = settings_->layers;
    const std::vector<std::string> first = settings_->firstLayers;
    for (int i = 0; i < levelLength_; ++i) {
        if (!AppendPick(i == 0 ? first : pool, i == 0 ? "firstLayers" : "layers (no template twice)")) return;
        RemoveFirst(pool, layerDist_.back());
    }
}

void LayerDistribution::GenerateNonConsecutiveDist() {
    std::vector<std::string> pool = settings_->layers;
    const std::vector<std::string> first = settings_->firstLayers;
    for (int i = 0; i < levelLength_; ++i) {
        if (!AppendPick(i == 0 ? first : pool,
                        i == 0 ? "firstLayers" : "layers (no template twice in a row)"))
            return;
        RemoveFirst(pool, layerDist_.back());
        // The previous pick rejoins the pool: it is out for one position only.
        if (i > 0) pool.push_back(layerDist_[layerDist_.size() - 2]);
    }
}

void LayerDistribution::SetLevelWorldLength() {
    WorldLength = 0;
    for (const std::string& path : layerDist_) WorldLength += GetLayerTemplateInfo(path).length;
}

void LayerDistribution::CreateLevelPath(const std::string& _startLayer, const std::string& _endLayer,
                                        eq::Spline& _levelSpline) const {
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
        if (t + 1 < templates.size() && used > 0) --used;
        for (std::size_t n = 0; n < used; ++n) {
            // Handles are offsets from their node, so moving the node carries them along.
            _levelSpline.AddNode({info.splineNodes[n].position + offset, info.splineNodes[n].direction});
        }
        offset += info.endPoint;
    }
}
