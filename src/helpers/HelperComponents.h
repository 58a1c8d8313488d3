#pragma once

// Registers the helper components that templates hold (the character's LerpPosition) with the
// template registry. Safe to call more than once.
void RegisterHelperComponents();
