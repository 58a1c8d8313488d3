#pragma once

namespace eq {

// Registers the drawing components with the template registry by their class names, and the animatable
// "materialColor" (rgba) of a MeshRenderer. Safe to call more than once.
void RegisterRenderComponents();

}  // namespace eq
