#include "engine/assets/AssetWarnings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace eq::AssetWarnings {
namespace {

// Empty while nothing collects, so a long run keeps no list growing.
std::optional<std::vector<AssetError>> g_collected;

}  // namespace

void Add(AssetError warning) {
    if (!g_collected) return Log::Warning(warning.ToString());
    // The same asset read twice (a template used by many layers) gives its warning once.
    if (std::find(g_collected->begin(), g_collected->end(), warning) == g_collected->end())
        g_collected->push_back(std::move(warning));
}

Collect::Collect() {
    g_collected.emplace();
}

Collect::~Collect() {
    g_collected.reset();
}

std::vector<AssetError> Collect::Take() {
    return g_collected ? std::exchange(*g_collected, {}) : std::vector<AssetError>{};
}

}  // namespace eq::AssetWarnings
