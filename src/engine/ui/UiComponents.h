#pragma once

namespace eq::ui {

// Registers the UI components with the template registry and their animatable properties with the
// animation bindings. Safe to call more than once.
void RegisterUiComponents();

}  // namespace eq::ui
