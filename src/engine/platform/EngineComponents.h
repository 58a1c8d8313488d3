#pragma once

namespace eq {

// Registers every engine component type and its callable methods with the registries, so scene and
// template files can name them. Safe to call more than once.
void RegisterEngineComponents();

}  // namespace eq
