#pragma once

namespace eq {

// Registers the drawing components with the template registry by their class names. Safe to call more
// than once.
void RegisterRenderComponents();

}  // namespace eq
