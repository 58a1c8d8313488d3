#pragma once

// The score and reward effects: their components and the methods their delayed calls name.
void RegisterUiAnimComponents();
