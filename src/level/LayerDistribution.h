#pragma once
#include <string>
#include <vector>

#include "engine/anim/Spline.h"

class LevelLoadedInfo;
struct LevelLengthSettings;
struct RangeSettings;

// Chooses the ordinary layers of one level, in order: the hand-made layers its plan names (a custom
// level of the level's number or of the range's pattern), or a random draw (no template twice, none
// twice in a row, or plain). Templates are resource paths ("Layers/Gap"). Design data that breaks the
// draws' limits is logged and the level is shortened to what could be drawn, so it still loads.
class LayerDistribution {
public:
    // Draws the level from its length and range records and its plan, and returns its number of
    // ordinary layers.
    int CreateLevelInfo(const LevelLoadedInfo& _levelInfo);
    const std::string& GetLayerPrefab(int _cLayerIndex) const;
    // Fills the spline with the paths of the start template, the ordinary layers and the finish
    // template, joined end to end by translation only.
    void CreateLevelPath(const std::string& _startLayer, const std::string& _endLayer,
                         eq::Spline& _levelSpline) const;

    float WorldLength = 0;

    // The length draw of CreateLevelInfo: the base length, or at the modifier's chance the base length
    // moved up or down by the modifier.
    int GetLevelLength(const LevelLengthSettings& _lengthSettings) const;

    int levelLength() const { return levelLength_; }
    const std::vector<std::string>& layerDist() const { return layerDist_; }

private:
    void UseCustomLevel(const std::vector<std::string>& _layers);
    // `_settings` is null without a range record (logged: no ordinary layers).
    void GenerateLayerDistribution(const RangeSettings* _settings, int _displayLevel);
    void GenerateRandomDistribution(const RangeSettings& _settings);
    void GenerateExcludeRandomDist(const RangeSettings& _settings);
    void GenerateNonConsecutiveDist(const RangeSettings& _settings);
    void SetLevelWorldLength();
    // Appends a pick from `from`; false (logged, level shortened) when it is empty.
    bool AppendPick(const std::vector<std::string>& _from, const char* _listName);

    int levelLength_ = 0;
    std::vector<std::string> layerDist_;
};
