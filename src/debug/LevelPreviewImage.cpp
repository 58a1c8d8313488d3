/*
 * Draws levels as flat pictures from their live scene objects, without the renderer. PreviewLevels
 * selects the cohort and level in the saved data, lets the game build it, has BuildWholeLevel add
 * the layers still to come, and passes the result to DrawLevelPreview. That function measures the
 * mesh boxes first, because the picture's scale and size depend on them, and then paints on a
 * Canvas. A single level is written as it is, while a sheet shrinks each picture into a tile.
 */
#include "debug/LevelPreviewImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include <glm/mat4x4.hpp>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/MeshRenderer.h"
#include "interactables/CoinObject.h"
#include "interactables/FinishBase.h"
#include "interactables/FinishBox.h"
#include "interactables/PoleSizeModifier.h"
#include "interactables/ScoreTrigger.h"
#include "interactables/SpeedIncreaseTrigger.h"
#include "level/Layer.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "pole/Rail.h"

namespace {

using Colour = glm::vec4;

constexpr Colour kBackground{0.12f, 0.13f, 0.16f, 1};
constexpr Colour kStart{0.30f, 0.70f, 0.40f, 1};
constexpr Colour kNormal{0.60f, 0.60f, 0.60f, 1};
constexpr Colour kFinish{0.55f, 0.30f, 0.80f, 1};
constexpr Colour kRight{0.95f, 0.55f, 0.10f, 1};
constexpr Colour kLeft{0.10f, 0.55f, 0.95f, 1};
constexpr Colour kCoin{1.00f, 0.80f, 0.10f, 1};
constexpr Colour kPickUp{0.20f, 0.90f, 0.30f, 1};
constexpr Colour kCutter{0.95f, 0.20f, 0.20f, 1};
constexpr Colour kGate{0.25f, 0.45f, 1.00f, 1};
constexpr Colour kSpeed{0.20f, 0.90f, 0.90f, 1};
constexpr Colour kLava{1.00f, 0.45f, 0.00f, 1};
constexpr Colour kWhite{1, 1, 1, 1};
constexpr float kScenery = 14;  // metres

// Floor extents in x and z.
struct Area {
    // Starts inside out, with the minimum above the maximum, so the first point sets all four
    // sides and empty() needs no flag.
    float minX = std::numeric_limits<float>::max(), minZ = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxZ = std::numeric_limits<float>::lowest();
    void Add(float x, float z) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
    void Add(const Area& other) {
        // An empty area's limits would otherwise count as points and stretch this one over the
        // whole float range.
        if (other.empty()) return;
        Add(other.minX, other.minZ);
        Add(other.maxX, other.maxZ);
    }
    bool empty() const { return minX > maxX; }
};

// A renderer's mesh box in the world, seen from above, and the height of its top.
struct Footprint {
    Area area;
    float top = 0;
    Colour colour{1};
};

// Gives nothing for a renderer without a mesh or without materials, as there is then no box or no
// colour to draw.
std::optional<Footprint> FootprintOf(const eq::MeshRenderer& _renderer) {
    const eq::Mesh* mesh = _renderer.mesh().get();
    if (!mesh || _renderer.sharedMaterials().empty()) return std::nullopt;
    const eq::Bounds& bounds = mesh->bounds();
    const glm::mat4& world = _renderer.transform()->localToWorldMatrix();
    Footprint footprint;
    // Replaces the default 0, which would be too high for a part lying wholly below zero.
    footprint.top = std::numeric_limits<float>::lowest();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the signs: corner 5 is binary 101, so +x, -y, +z.
        // All eight corners are needed, since a rotated box may have any of them outermost.
        const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const glm::vec4 at = world * glm::vec4(bounds.center + sign * bounds.extents, 1);
        footprint.area.Add(at.x, at.z);
        footprint.top = std::max(footprint.top, at.y);
    }
    // Only the first material counts, also for a mesh that has several.
    footprint.colour = _renderer.sharedMaterials().front().color;
    return footprint;
}

Colour CellColour(const Layer& _layer) {
    // The corner is tested first, so a corner layer shows its turn whatever its creation type.
    switch (_layer.CornerType()) {
        case LayerCornerType::Right:
            return kRight;
        case LayerCornerType::Left:
            return kLeft;
        case LayerCornerType::None:
            break;
    }
    switch (_layer.layerCreationType) {
        case LayerCreationType::Start:
            return kStart;
        case LayerCreationType::Finish:
            return kFinish;
        case LayerCreationType::Normal:
            break;
    }
    return kNormal;
}

// An opaque RGBA picture, four bytes a pixel, row by row from the top.
class Canvas {
public:
    Canvas(int _width, int _height) {
        image_.width = _width;
        image_.height = _height;
        image_.rgba.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
        Fill(0, 0, _width, _height, kBackground);
    }
    // The right and bottom edges are exclusive. Clamping lets callers pass rectangles that lie
    // partly or wholly outside, and a reversed one paints nothing.
    void Fill(int _x0, int _y0, int _x1, int _y1, Colour _colour) {
        _x0 = std::clamp(_x0, 0, image_.width);
        _x1 = std::clamp(_x1, 0, image_.width);
        _y0 = std::clamp(_y0, 0, image_.height);
        _y1 = std::clamp(_y1, 0, image_.height);
        for (int y = _y0; y < _y1; ++y)
            for (int x = _x0; x < _x1; ++x) Put(x, y, _colour);
    }
    void Outline(int _x0, int _y0, int _x1, int _y1, Colour _colour) {
        // Four fills one pixel thick, in the order top, bottom, left, right; all lie inside the
        // given rectangle.
        Fill(_x0, _y0, _x1, _y0 + 1, _colour);
        Fill(_x0, _y1 - 1, _x1, _y1, _colour);
        Fill(_x0, _y0, _x0 + 1, _y1, _colour);
        Fill(_x1 - 1, _y0, _x1, _y1, _colour);
    }
    // Pastes `_other` with its top left at (_x, _y), shrunk by whole steps to fit `_width` x `_height`.
    void Paste(const eq::Image& _other, int _x, int _y, int _width, int _height) {
        // The scale is at least 1, so a small picture is not enlarged. A 312 x 600 picture in a
        // 156 x 476 space gives 2 and becomes 156 x 300.
        const float scale = std::max(
            {1.0f, static_cast<float>(_other.width) / _width, static_cast<float>(_other.height) / _height});
        const int w = static_cast<int>(_other.width / scale), h = static_cast<int>(_other.height / scale);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Takes the nearest earlier source pixel without blending, so thin lines can drop
                // out of a shrunken picture.
                const std::size_t from = (static_cast<std::size_t>(y * scale) * _other.width +
                                          static_cast<std::size_t>(x * scale)) *
                                         4;
                // Nothing is clamped here, unlike in Fill: the caller must keep the target space
                // inside the canvas.
                const std::size_t to = (static_cast<std::size_t>(_y + y) * image_.width + (_x + x)) * 4;
                std::copy_n(&_other.rgba[from], 4, &image_.rgba[to]);
            }
    }
    // Moves the pixels out, so this must be the last call on a canvas.
    eq::Image Take() { return std::move(image_); }

private:
    // Needs coordinates inside the picture, which Fill's clamping ensures. Alpha is written as 255
    // whatever the colour holds, and a channel of 0.5 becomes 128.
    void Put(int _x, int _y, Colour _colour) {
        std::uint8_t* pixel = &image_.rgba[(static_cast<std::size_t>(_y) * image_.width + _x) * 4];
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] =
                static_cast<std::uint8_t>(std::lround(std::clamp(_colour[channel], 0.0f, 1.0f) * 255));
        pixel[3] = 255;
    }
    eq::Image image_;
};

// Leaves scale and drawing to the callback, so only the component type and the colour vary between
// calls.
template <class T>
void MarkAll(const Level& _level, Colour _colour, const std::function<void(glm::vec3, Colour)>& _mark) {
    for (const T* part : _level.gameObject()->GetComponentsInChildren<T>())
        _mark(part->transform()->position(), _colour);
}

}  // namespace

void BuildWholeLevel(Level& _level) {
    // Relies on CreateLayer either to advance currentLayerIndex or to return false; otherwise the
    // loop would not end.
    while (_level.currentLayerIndex < _level.levelLength)
        if (!_level.CreateLayer(LayerCreationType::Normal)) break;
    // The finish is asked for only at exactly the full length, so a level that broke off early
    // gets none, nor does one whose index is already past it.
    if (_level.currentLayerIndex == _level.levelLength) _level.CreateLayer(LayerCreationType::Finish);
}

eq::Image DrawLevelPreview(const Level& _level, float _pixelsPerMetre, int _maxSize) {
    std::vector<const Layer*> layers;
    for (const eq::Ref<Layer>& layer : _level.instLayers)
        if (layer) layers.push_back(layer.get());

    std::vector<Footprint> parts;
    std::vector<Area> layerAreas;
    Area track;
    for (const Layer* layer : layers) {
        Area area;
        for (const eq::MeshRenderer* renderer :
             layer->gameObject()->GetComponentsInChildren<eq::MeshRenderer>()) {
            if (!renderer->enabled()) continue;
            std::optional<Footprint> footprint = FootprintOf(*renderer);
            // Scenery planes (water, far ground) are wider than any track both ways; they would hide it.
            if (!footprint || (footprint->area.maxX - footprint->area.minX > kScenery &&
                               footprint->area.maxZ - footprint->area.minZ > kScenery))
                continue;
            area.Add(footprint->area);
            parts.push_back(*footprint);
        }
        // Added even when empty, so that layerAreas[i] belongs to layers[i] in the outline loop.
        layerAreas.push_back(area);
        track.Add(area);
    }
    // With nothing to draw, the track becomes a single point, and the sums below work with a span
    // of 0 instead of the extreme start values.
    if (track.empty()) track.Add(0, 0);

    constexpr int kMargin = 8;
    const float span = std::max(track.maxX - track.minX, track.maxZ - track.minZ);
    // At the default 4096 pixels, 4066 remain after margins and band, so a track 1000 metres long
    // is drawn at 4.066 pixels a metre instead of 6. The floor of one metre prevents a division by
    // zero.
    const float ppm =
        std::min(_pixelsPerMetre, (_maxSize - 2 * kMargin - preview::kBand) / std::max(span, 1.0f));
    const int band = preview::kBand;
    // At least wide enough for the band: 50 layers need 604 pixels, however narrow the track.
    const int width = std::max(static_cast<int>(std::ceil((track.maxX - track.minX) * ppm)) + 2 * kMargin,
                               4 + preview::kCellStep * static_cast<int>(layers.size()));
    const int height = band + static_cast<int>(std::ceil((track.maxZ - track.minZ) * ppm)) + 2 * kMargin;
    Canvas canvas(width, height);
    auto px = [&](float x) { return kMargin + static_cast<int>(std::floor((x - track.minX) * ppm)); };
    // Picture rows run downwards while z grows along the track, so z is measured back from its
    // maximum, which puts the far end at the top.
    auto py = [&](float z) { return band + kMargin + static_cast<int>(std::floor((track.maxZ - z) * ppm)); };

    // Painting from the lowest top upwards lets higher parts cover lower ones; the stable sort
    // keeps the layer order among equal heights.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Footprint& a, const Footprint& b) { return a.top < b.top; });
    // The far edge, maxZ, gives the upper row. A part thinner than a pixel still gets one, as an
    // empty range would hide it.
    for (const Footprint& part : parts)
        canvas.Fill(px(part.area.minX), py(part.area.maxZ),
                    std::max(px(part.area.maxX), px(part.area.minX) + 1),
                    std::max(py(part.area.minZ), py(part.area.maxZ) + 1), part.colour);
    // The outlines come after all the parts, so that no neighbour's floor covers them. The added 1
    // takes in the last pixel, as the canvas's edges are exclusive.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Area& area = layerAreas[i];
        if (!area.empty())
            canvas.Outline(px(area.minX), py(area.maxZ), px(area.maxX) + 1, py(area.minZ) + 1,
                           CellColour(*layers[i]));
        // Layer 2, the third, fills columns 26 to 35, which leaves a gap of two before the next
        // cell at 38.
        const int x = 2 + preview::kCellStep * static_cast<int>(i);
        canvas.Fill(x, 2, x + preview::kCell, 2 + preview::kCell, CellColour(*layers[i]));
    }

    // A square of 5 pixels inside a white one of 7. The size is fixed in pixels, so markers stay
    // visible on a long track drawn at a small scale.
    const std::function<void(glm::vec3, Colour)> mark = [&](glm::vec3 _at, Colour _colour) {
        const int x = px(_at.x), y = py(_at.z);
        canvas.Fill(x - 3, y - 3, x + 4, y + 4, kWhite);
        canvas.Fill(x - 2, y - 2, x + 3, y + 3, _colour);
    };
    // Where markers overlap, the later call wins, so pick-ups and lava rails lie over coins and
    // gates.
    MarkAll<CoinObject>(_level, kCoin, mark);
    MarkAll<ScoreTrigger>(_level, kGate, mark);
    MarkAll<SpeedIncreaseTrigger>(_level, kSpeed, mark);
    MarkAll<FinishBase>(_level, kFinish, mark);
    MarkAll<FinishBox>(_level, kFinish, mark);
    // The sign of the size change decides the colour, and a change of 0 counts as a pick-up.
    for (const PoleSizeModifier* pickUp : _level.gameObject()->GetComponentsInChildren<PoleSizeModifier>())
        mark(pickUp->transform()->position(), pickUp->sizeUpdate >= 0 ? kPickUp : kCutter);
    for (const Rail* rail : _level.gameObject()->GetComponentsInChildren<Rail>())
        if (rail->lavaPole) mark(rail->transform()->position(), kLava);
    return canvas.Take();
}

int PreviewLevels(eq::App& _app, const std::string& _level, const std::string& _cohort,
                  const std::filesystem::path& _out) {
    SavedData& saved = *SavedData::Instance();
    // Set before any frame runs, because the first frame already loads the level.
    saved.SetCohortName(_cohort.empty() ? DesignData::Settings().mainCohort : _cohort);
    const bool sheet = _level == "all";
    // Anything but "all" must begin with a number, or std::stoi throws.
    const int first = sheet ? 1 : std::stoi(_level);
    const int last = sheet ? 50 : first;

    constexpr int kTileWidth = 160, kTileHeight = 480, kColumns = 10;
    // Rounds up to whole rows: 50 levels make 5, a sheet of 1600 x 2400 pixels.
    const int rows = (last - first) / kColumns + 1;
    Canvas contact(kColumns * kTileWidth, rows * kTileHeight);
    eq::Image single;
    for (int number = first; number <= last; ++number) {
        // The saved index counts from 0, the level number from 1.
        saved.SetCurrentLevelIndex(number - 1);
        // The first frame starts the game, which builds the saved level; later ones are built anew.
        if (number == first)
            _app.loop().RunFrame(_app.options().frameTime);
        else
            LevelManager::Instance()->LoadLevel(false);
        Level* level = LevelManager::Instance() ? LevelManager::Instance()->level() : nullptr;
        // One level that fails ends the run without a picture, even when earlier tiles of a sheet
        // are done.
        if (!level) {
            std::fprintf(stderr, "equilibrist: level %d did not build\n", number);
            return 1;
        }
        BuildWholeLevel(*level);
        eq::Image image = DrawLevelPreview(*level);
        if (!sheet) {
            single = std::move(image);
            break;
        }
        // Level 24 is tile 23, in column 3 and row 2, so it is pasted at (482, 962). The 2 pixels
        // on every side keep neighbouring tiles apart.
        const int tile = number - first;
        contact.Paste(image, (tile % kColumns) * kTileWidth + 2, (tile / kColumns) * kTileHeight + 2,
                      kTileWidth - 4, kTileHeight - 4);
        _app.loop().RunFrame(_app.options().frameTime);
    }
    if (sheet) single = contact.Take();
    if (!eq::WritePng(_out, single)) {
        std::fprintf(stderr, "equilibrist: the preview cannot be written to %s\n", _out.string().c_str());
        return 1;
    }
    std::printf("preview: %s (%dx%d)\n", _out.string().c_str(), single.width, single.height);
    return 0;
}
