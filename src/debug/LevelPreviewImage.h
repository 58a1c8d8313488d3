#pragma once
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace eq {
class App;
}
class Level;

// Layer kinds as the band over a preview shows them, one cell a layer in track order.
namespace preview {
inline constexpr int kCell = 10;      // a layer's cell in the band, pixels square
inline constexpr int kCellStep = 12;  // from one cell to the next
inline constexpr int kBand = 14;      // the band's height
}  // namespace preview

// Builds the layers of the level still to come, so the whole level stands at once.
void BuildWholeLevel(Level& _level);

// The level seen from straight above, the start at the bottom: every drawn part of every layer in its
// material's colour (higher parts over lower ones), each layer outlined, and a marker on each
// interactable (coins gold, pole pick-ups green, pole cutters red, score gates blue, speed arrows cyan,
// the finish violet, lava rails orange). Over it a band with one cell a layer in order: start green,
// ordinary grey, finish violet, a right corner orange, a left corner blue. `_pixelsPerMetre` is
// lowered when the track would not fit `_maxSize` pixels.
eq::Image DrawLevelPreview(const Level& _level, float _pixelsPerMetre = 6, int _maxSize = 4096);

// --preview-level: level N (from 1), or "all" for a contact sheet of levels 1 to 50, of the cohort
// (the main one when empty), from a fresh save, written as a PNG. Returns the exit status.
int PreviewLevels(eq::App& _app, const std::string& _level, const std::string& _cohort,
                  const std::filesystem::path& _out);
