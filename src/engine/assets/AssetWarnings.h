#pragma once
#include <vector>

#include "engine/assets/AssetError.h"

namespace eq {

// Problems in design data that the game handles with a fall-back (a sound that plays as silence, curve
// keys put in time order): worth a designer's look, never a reason to refuse the data. They are logged,
// or, while a Collect lives (one at a time), kept instead for the validation report, which counts them
// apart from errors.
namespace AssetWarnings {

void Add(AssetError warning);

class Collect {
public:
    Collect();
    ~Collect();
    Collect(const Collect&) = delete;
    Collect& operator=(const Collect&) = delete;
    // The warnings added so far, in order, each once.
    std::vector<AssetError> Take();
};

}  // namespace AssetWarnings
}  // namespace eq
