#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Reflect.h"

// Layer templates are held as resource paths ("Layers/Start"). Level ranges (startLevel, endLevel)
// are display numbers, both ends included.

// A hand-made level: its layers in track order.
struct CustomLevel {
    int levelIndex = 0;
    std::string levelDescription;
    std::vector<std::string> layers;

    template <class V>
    void Visit(V& v) {
        FIELD(levelIndex);
        FIELD(levelDescription);
        FIELD(layers);
    }
};

struct LevelLengthSettings {
    int startLevel = 0;
    int endLevel = 0;
    int baseLength = 0;
    int lengthModifier = 0;
    // Percent chance that the modifier applies, up or down.
    int lengthModifierChance = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(startLevel);
        FIELD(endLevel);
        FIELD(baseLength);
        FIELD(lengthModifier);
        FIELD(lengthModifierChance);
    }
};

// How the ordinary layers of a level are drawn at random.
struct RangeSettings {
    bool enableNoSameLayer = false;
    bool enableNoSameContinousLayer = false;
    std::vector<std::string> firstLayers;
    std::vector<std::string> layers;

    template <class V>
    void Visit(V& v) {
        FIELD(enableNoSameLayer);
        FIELD(enableNoSameContinousLayer);
        FIELD(firstLayers);
        FIELD(layers);
    }
};

// Custom level numbers, as decimal texts, cycled through the levels of a range.
struct PatternRangeSettings {
    std::vector<std::string> endlessLevelPattern;

    template <class V>
    void Visit(V& v) {
        FIELD(endlessLevelPattern);
    }
};

struct LevelRangeSettings {
    int startLevel = 0;
    int endLevel = 0;
    RangeSettings settings;
    PatternRangeSettings newRangeSettings;

    template <class V>
    void Visit(V& v) {
        FIELD(startLevel);
        FIELD(endLevel);
        FIELD(settings);
        FIELD(newRangeSettings);
    }
};

struct SpeedSettings {
    int startLevel = 0;
    int endLevel = 0;
    // Forward speed of the character, metres per second.
    float levelSpeed = 0;
    // Time to reach levelSpeed at the start of a level, seconds, eased by accCurve.
    float accTime = 0;
    eq::AnimationCurve accCurve;

    // Copies the speed of a remote configuration.
    void ReplaceRemoteSettings(const SpeedSettings& remoteConfig) { levelSpeed = remoteConfig.levelSpeed; }

    template <class V>
    void Visit(V& v) {
        FIELD(startLevel);
        FIELD(endLevel);
        FIELD(levelSpeed);
        FIELD(accTime);
        FIELD(accCurve);
    }
};

// The lists that serve a level by its number: length, layer choice and speed. Level designs and boss
// level designs both carry them. Each look-up takes the first entry whose range holds the level, else
// the last entry, and answers nullptr only for an empty list.
struct LevelRangeLists {
    std::vector<LevelLengthSettings> lengthSettings;
    std::vector<LevelRangeSettings> rangeSettings;
    std::vector<SpeedSettings> speedSettings;

    // By 0-based level index.
    const LevelLengthSettings* GetLevelLengthSettings(int _levelIndex) const;
    const RangeSettings* GetLevelRangeSettings(int _levelIndex) const;
    const SpeedSettings* GetLevelSpeedSettings(int _levelIndex) const;
    // The record itself, so a change (the debug speed tuner's) lasts for the run.
    SpeedSettings* GetLevelSpeedSettings(int _levelIndex);
    // By display index.
    const std::vector<std::string>* GetNewRangeSettingsPattern(int _displayIndex) const;
    // The startLevel of the first range holding the display index; 0 when none does (the last entry
    // does not stand in here).
    int GetRangeMinLevelByDisplayIndex(int _displayIndex) const;
};

// How any level is built from layer templates, by level number.
struct LevelDesign : LevelRangeLists {
    std::string levelDesignName;
    // Layers come from patterns of custom levels instead of random draws.
    bool useNewRangeSettings = false;
    // Created layers kept behind, and required ahead of, the layer the character is on.
    int backLayerNumber = 0;
    int frontLayerNumber = 0;
    std::vector<std::string> startLayer;
    std::vector<std::string> bossStartLayer;
    std::vector<std::string> finishLayer;
    std::vector<std::string> bossFinishLayer;
    std::vector<CustomLevel> customLevels;

    // The custom level with that number, else the first custom level; nullptr when there is none.
    const CustomLevel* GetCustomLevelByIndex(int _index) const;

    template <class V>
    void Visit(V& v) {
        FIELD(levelDesignName);
        FIELD(useNewRangeSettings);
        FIELD(backLayerNumber);
        FIELD(frontLayerNumber);
        FIELD(startLayer);
        FIELD(bossStartLayer);
        FIELD(finishLayer);
        FIELD(bossFinishLayer);
        FIELD(customLevels);
        FIELD(lengthSettings);
        FIELD(rangeSettings);
        FIELD(speedSettings);
    }
};

// One level design per asset, at "Settings/LevelSettings/<name>".
struct LevelDesignSo {
    LevelDesign levelDesign;

    template <class V>
    void Visit(V& v) {
        FIELD(levelDesign);
    }
};

// Marks a count of ranges for the design tools; it carries nothing.
struct RangeNb {
    template <class V>
    void Visit(V&) {}
};
