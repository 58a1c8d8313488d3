#pragma once

namespace eq {

// The publisher SDK's device-quality rating, in its four ranks.
enum class DeviceRank { VERY_LOW_END = 0, LOW_END = 1, MID_END = 2, HIGH_END = 3 };

// The part of the publisher SDK the game reads directly. Desktops rate as high-end unless told otherwise
// (the executable passes --device-rank so low-end behaviour can be tried on a desktop).
class Plumkit {
public:
    static DeviceRank GetDeviceRank();
    static void SetDeviceRank(DeviceRank rank);
    // Takes a rank given as its number; anything outside 0..3 is logged and leaves the rank unchanged.
    static bool SetDeviceRank(int rank);
};

}  // namespace eq
