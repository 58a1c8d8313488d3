#pragma once
#include <functional>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

// Builds a copy of the template in a scene of its own, where nothing of it wakes or reaches the
// running game, hands its root to `inspect` (null when nothing could be built) and removes it again.
// Build errors are appended to `errors`.
void InspectTemplate(const eq::Template& _source, std::vector<eq::AssetError>& _errors,
                     const std::function<void(const eq::GameObject* _root)>& _inspect);
