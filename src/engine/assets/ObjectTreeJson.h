#pragma once
#include <nlohmann/json.hpp>

#include "engine/assets/ObjectReferences.h"
#include "engine/core/GameObject.h"

namespace eq {

// A live object and its children written in the template format: object values, the reflected fields
// of every registered component, references as paths within the tree (others go to paths.externals).
// Components of unregistered classes cannot be written and are left out with a warning.
nlohmann::json WriteObjectTree(const GameObject& object, ObjectPaths& paths);

}  // namespace eq
