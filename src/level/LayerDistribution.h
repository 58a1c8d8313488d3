#pragma once
#include <string>
#include <vector>

#include "engine/anim/Spline.h"

struct CohortDesign;
struct LevelLengthSettings;
struct RangeSettings;

// Chooses the ordinary layers of one level, in order: a custom level of the level's number, a custom
// level named by the range's pattern, or a random draw (no template twice, none twice in a row, or
// plain). Templates are resource paths ("Layers/Gap"). Design data that breaks the draws' limits is
// logged and the level is shortened to what could be drawn, so it still loads.
class LayerDistribution {
public:
    // Draws the level and returns its number of ordinary layers. `_settings` is empty (null) with the
    // pattern ranges; `_displayLevel` is the level index + 1.
    int CreateLevelInfo(const RangeSettings* _settings, const LevelLengthSettings* _levelLengthSettings,
                        int _displayLevel);
    const std::string& GetLayerPrefab(int _cLayerIndex) const;
    // Fills the spline with the paths of the start template, the ordinary layers and the finish
    // template, joined end to end by translation only.
    void CreateLevelPath(const std::string& _startLayer, const std::string& _endLayer,
                         eq::Spline& _levelSpline) const;

    float WorldLength = 0;

    // The steps of CreateLevelInfo, each usable alone.
    int GetLevelLength(const LevelLengthSettings& _lengthSettings) const;
    bool IsCustomLevel(int _displayLevel);
    void GenerateLayerDistribution(int _displayLevel);
    void GenerateRandomDistribution();
    void GenerateExcludeRandomDist();
    void GenerateNonConsecutiveDist();
    void SetLevelWorldLength();

    int levelLength() const { return levelLength_; }
    const std::vector<std::string>& layerDist() const { return layerDist_; }

private:
    static CohortDesign* Cohort();
    void UseCustomLevel(const std::vector<std::string>& _layers);
    // The pattern's custom level for the display number; null (logged) when the data cannot name one.
    const std::vector<std::string>* PatternLayers(int _displayLevel) const;
    // Appends a pick from `from`; false (logged, level shortened) when it is empty.
    bool AppendPick(const std::vector<std::string>& _from, const char* _listName);

    int levelLength_ = 0;
    const RangeSettings* settings_ = nullptr;
    std::vector<std::string> layerDist_;
};
