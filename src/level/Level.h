#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "level/LayerDistribution.h"
#include "level/LayerPool.h"
#include "level/LayerTypes.h"

class Layer;
class LevelLoadedInfo;
struct LevelPlan;

// One level on the object "Level": the start layer, the layers the distribution chose and the
// finish layer, all children of this object. While the level runs it keeps `frontLayerNumber` layers
// ahead of the layer the character last touched and at most `backLayerNumber` behind it. Layers that
// fall behind go back to the level's pool and come out again as new when their template is next due.
class Level : public eq::Component {
public:
    bool didLevelStart = false;
    // The next distribution entry to build; the start layer does not count.
    int currentLayerIndex = 0;
    int levelLength = 0;
    // Euler degrees given to the next layer; a corner layer turns it by a quarter turn about y.
    glm::vec3 currentRotation{0};
    std::shared_ptr<LevelLoadedInfo> loadedLevelInfo;
    LayerDistribution layerDistribution;
    // Oldest first.
    std::vector<eq::Ref<Layer>> instLayers;
    // The last layer whose half point the character passed.
    eq::Ref<Layer> lastTouchLayer;
    std::string startLayerPrefab;
    std::string finishLayerPrefab;
    eq::Ref<Layer> finishLayer;

    // Start layer + finish layer + the distribution's layers.
    float WorldLength() const { return worldLength_; }

    void LoadLevel(std::shared_ptr<LevelLoadedInfo> _loadedLevelInfo);
    // The new layer, or null (logged) when its template does not build into a layer.
    Layer* CreateLayer(LayerCreationType _layerType);
    void CheckCreateNextLayer();
    // The layer the character's ground check found under it last; streaming follows the character
    // from there (see Layer::OnTouchedByGroundCheck).
    void SetTouchingLayer(Layer* _layer, eq::Transform* _character);

    void Update() override;

    const LayerPool& layerPool() const { return layerPool_; }

private:
    // One step of the front rule: an ordinary layer while the distribution lasts, then the finish
    // layer once; false when the level is complete.
    bool CreateNextLayer();
    void BuildLevelPath();
    // The loaded level's plan; nullptr when no cohort with a level design was loaded.
    const LevelPlan* Plan() const;

    // Makes ready as many layers of each template as the track holds at once.
    void WarmLayerPool(const LevelPlan& plan);

    LayerPool layerPool_;
    float worldLength_ = 0;
    eq::Ref<Layer> touchingLayer_;
    eq::Ref<eq::Transform> character_;
};
