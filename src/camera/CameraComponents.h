#pragma once

// Registers the camera components under their scene names.
void RegisterCameraComponents();
