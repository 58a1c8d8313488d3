#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/assets/Template.h"

namespace eq {

// A template named by its resource path ("Layers/GapWide"); in JSON, the path text or null.
using TemplateRef = AssetRef<Template>;

}  // namespace eq
