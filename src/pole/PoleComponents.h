#pragma once

// Registers the pole kinds and the rail with the template registry, and the pole templates (folder
// "Poles") and the rail sparks ("Effects/RailSparks") with asset validation. Safe to call more than once.
void RegisterPoleComponents();
