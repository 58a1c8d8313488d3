#pragma once

// Registers the player's components with the template registry. Safe to call more than once.
void RegisterPlayerComponents();
