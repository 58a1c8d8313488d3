#pragma once
#include <string_view>

#include "design/ArtSettings.h"

struct EnvironmentDesign;
class LevelLoadedInfo;

// Chooses the environment skin of each level, cycling or drawing from the cohort's skin list, and
// remembers the choice in the preference store so that a retried level keeps its look. Applies the
// skin's fog and sky; the layers and the character apply its parts and materials.
class EnvironmentSkinManager {
public:
    static constexpr std::string_view SAVED_SKIN_INDEX = "savedSkinIndex";
    static constexpr std::string_view SAVED_SKIN_LEVEL = "savedSkinLevel";

    // Reads the saved skin index (0 when missing) and skin level (-1 when missing).
    EnvironmentSkinManager();

    // The skin in force, from the environment catalogue; null until the first load.
    EnvironmentDesign* environmentSkin = nullptr;

    int SkinIndex() const { return skinIndex; }
    void SetSkinIndex(int _value);
    int SkinLevelIndex() const { return skinLevelIndex; }
    void SetSkinLevelIndex(int _value);

    // Called before the level's layers exist. A debug skin, or a skin set for a debug reload, stays.
    void LoadSkin(const LevelLoadedInfo& _loadedLevelInfo, bool _useDebug);
    // Fog and sky of the skin in force.
    void SetEnvironmentSettings() const;

    EnvironmentDesign* GetSavedEnvironment() const;
    EnvironmentDesign* GetEnvironment();
    EnvironmentDesign* GetCycleEnvironment();
    EnvironmentDesign* GetRandomEnvironment();

private:
    // The skin named at `_position` of the list, wrapped; null (logged) for an empty list.
    EnvironmentDesign* SkinAt(int _position) const;

    int skinIndex = 0;
    int skinLevelIndex = -1;
    LevelSkin levelSkins;
};
