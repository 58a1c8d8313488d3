#pragma once
#include <optional>
#include <string>

namespace eq {
class Scene;
}

// The first transform of the scene holding a position, rotation or scale that is not a finite number,
// as "NaN or infinity in the position of Level/Layer 3/Rail"; none when every one is sound.
std::optional<std::string> FindNonFiniteTransform(const eq::Scene& _scene);
