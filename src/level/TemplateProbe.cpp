#include "level/TemplateProbe.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"

void InspectTemplate(const eq::Template& _source, std::vector<eq::AssetError>& _errors,
                     const std::function<void(const eq::GameObject* _root)>& _inspect) {
    eq::Scene scratch;
    // The copy is gone before the scope closes, so none of its components ever wakes.
    eq::Scene::BuildScope scope(scratch);
    eq::GameObject* root = eq::Instantiate(_source, scratch, nullptr, _errors);
    _inspect(root);
    if (root) scratch.Destroy(root);
    scratch.EndOfFrame();
}
