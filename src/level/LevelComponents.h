#pragma once

// Registers the level's components with the template registry, and the layer templates (folder
// "Layers") and materials (folder "Materials") with asset validation.
void RegisterLevelComponents();
