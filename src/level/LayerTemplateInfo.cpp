/*
 * Measures a layer template by loading it, having InspectTemplate hand over a built copy, and
 * copying out what level building needs. GetLayerTemplateInfo puts a cache keyed by path in front
 * of MeasureLayerTemplate and logs the problems that the measuring collected.
 */
#include "level/LayerTemplateInfo.h"

#include <cstdint>
#include <map>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "level/Layer.h"
#include "level/SplinePath.h"
#include "level/TemplateProbe.h"

LayerTemplateInfo MeasureLayerTemplate(std::string_view _path, std::vector<eq::AssetError>& errors) {
    LayerTemplateInfo info;
    const std::string file = std::string(_path) + ".json";
    const eq::Template* source = eq::Resources::Load<eq::Template>(_path);
    if (!source) {
        errors.push_back({file, "", "the layer template does not load"});
        return info;
    }
    // The root can be null, so each look-up tests it. Values are copied into `info`, never
    // pointers into the inspected copy.
    InspectTemplate(*source, errors, [&](const eq::GameObject* root) {
        const Layer* layer = root ? root->GetComponent<Layer>() : nullptr;
        if (layer) {
            info.isLayer = true;
            info.length = layer->Length();
            // Without an end point the template still counts as a layer, and endPoint stays at the
            // origin.
            if (const eq::Transform* end = layer->endPoint.get())
                info.endPoint = end->position();
            else
                errors.push_back({file, "", "the Layer has no endPoint, so the next layer would overlap it"});
        } else if (root) {
            errors.push_back({file, "", "the template's root has no Layer component"});
        }
        if (const SplinePath* path = root ? root->GetComponentInChildren<SplinePath>() : nullptr) {
            info.hasSpline = true;
            info.splineNodes.assign(path->spline.Nodes().begin(), path->spline.Nodes().end());
        }
    });
    return info;
}

// The reference stays good while other templates are added, since map nodes do not move, but a new
// Resources generation clears the map. Copy what must outlive that.
const LayerTemplateInfo& GetLayerTemplateInfo(std::string_view _path) {
    struct Cache {
        std::uint64_t generation = 0;
        std::map<std::string, LayerTemplateInfo, std::less<>> infos;
    };
    static Cache cache;
    static const LayerTemplateInfo kNone;
    if (_path.empty()) return kNone;  // an empty design list; the caller says so
    if (cache.generation != eq::Resources::Generation()) {
        cache.infos.clear();
        cache.generation = eq::Resources::Generation();
    }
    if (auto found = cache.infos.find(_path); found != cache.infos.end()) return found->second;
    std::vector<eq::AssetError> errors;
    LayerTemplateInfo info = MeasureLayerTemplate(_path, errors);
    for (const eq::AssetError& error : errors) eq::Log::Error(error.ToString());
    // A failed measurement is cached like a good one, so the template is not loaded again on each
    // query.
    return cache.infos.emplace(std::string(_path), std::move(info)).first->second;
}
