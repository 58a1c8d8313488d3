#include "engine/platform/Plumkit.h"

#include <string>

#include "engine/core/Log.h"

namespace eq {
namespace {
DeviceRank g_deviceRank = DeviceRank::HIGH_END;
}  // namespace

DeviceRank Plumkit::GetDeviceRank() {
    return g_deviceRank;
}

void Plumkit::SetDeviceRank(DeviceRank rank) {
    g_deviceRank = rank;
}

bool Plumkit::SetDeviceRank(int rank) {
    if (rank < static_cast<int>(DeviceRank::VERY_LOW_END) || rank > static_cast<int>(DeviceRank::HIGH_END)) {
        Log::Error("Plumkit: device rank " + std::to_string(rank) + " is not one of 0, 1, 2, 3");
        return false;
    }
    g_deviceRank = static_cast<DeviceRank>(rank);
    return true;
}

}  // namespace eq
