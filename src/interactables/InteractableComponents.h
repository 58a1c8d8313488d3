#pragma once

// Registers the level objects the character interacts with under their scene names.
void RegisterInteractableComponents();
