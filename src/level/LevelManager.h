#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "level/EnvironmentSkinManager.h"
#include "helpers/SingletonBehaviour.h"

class Layer;
class Level;
class LevelLoadedInfo;
struct EnvironmentDesign;

namespace eq {
class Transform;
}

// The scene component that builds each level: it replaces the level object, makes the record of the
// loaded level, has the skin chosen before any layer exists, and announces the load.
class LevelManager : public SingletonBehaviour<LevelManager> {
public:
    // Replaced at every load.
    std::shared_ptr<LevelLoadedInfo> loadedLevelInfo;

    // Constructs the skin manager, which reads the saved skin choice.
    void Awake() override;

    void LoadLevel(bool _useDebugSkin);
    // Destroys the level object, if any, with all its layers, and makes a new empty one.
    void CreateLevel();
    void StartLevel();
    // Advances the saved level index; the next load reads it.
    void OnLevelWin();
    void OnLevelDie() {}
    // The debug panel's skin for the reload that follows (LoadLevel(true)).
    void SetDebugSkin(std::string_view _envSkinName);

    // 0 without a level.
    float WorldLength() const;
    Layer* FinishLayer() const;
    // Objects made during play go under it, so they go with the level.
    eq::Transform* LevelTransform() const;
    EnvironmentDesign* loadedEnvironmentSkin() const;

    Level* level() const { return level_.get(); }
    EnvironmentSkinManager* envSkinManager() const { return envSkinManager_.get(); }

private:
    eq::Ref<Level> level_;
    std::unique_ptr<EnvironmentSkinManager> envSkinManager_;
};
